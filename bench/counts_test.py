#!/usr/bin/env python3
"""The baseline of instruction counts, bench/counts.txt: its copy in
bench/README.md is the same bytes, it reads back as bench/run writes it, and
`bench/run --check` judges a table against it as it says it does.  The
tables judged are the baseline with one figure moved, given to the real
command through --measured, so that no build and no valgrind is needed."""

import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

BENCH = os.path.dirname(os.path.abspath(__file__))
RUN = os.path.join(BENCH, "run")


def load_harness():
    loader = importlib.machinery.SourceFileLoader("bench_run", RUN)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("bench_run", loader))
    loader.exec_module(module)
    return module


harness = load_harness()


def read(path):
    with open(path) as text:
        return text.read()


def baseline_rows():
    tools, rows = harness.read_count_table(read(harness.BASELINE), harness.BASELINE)
    return tools, {case: list(row) for case, row in rows.items()}


def scaled(cell, factor):
    """A figure of the table times `factor`, written as the table writes it."""
    value = float(cell.replace(",", "")) * factor
    return "{:,}".format(round(value)) if "," in cell else "%.3f" % value


class Baseline(unittest.TestCase):
    def test_readme_shows_the_baseline_byte_for_byte(self):
        shown = harness.readme_counts(read(harness.README))
        self.assertEqual(shown, read(harness.BASELINE),
                         "bench/README.md's counts are not bench/counts.txt: bench/run --write-baseline writes both")

    def test_baseline_reads_back_as_written(self):
        tools, rows = baseline_rows()
        self.assertGreater(len(rows), 1)
        self.assertEqual(harness.count_table(list(rows.values()), tools), read(harness.BASELINE))


SESSION = "seven-integer session, whole"
BLANKS = "run of blanks, per byte"
PROGRAM, YARDSTICK = 3, 4

# (what the row shows, case, column, factor on its figure, exit status, texts in the output)
CHECKS = [
    ("the baseline itself passes", SESSION, PROGRAM, 1.0, 0, ["10 of 10 program counts as in"]),
    ("a session 5 % dearer fails, named", SESSION, PROGRAM, 1.05, 1,
     ["WORSE by more than 3 %", "+5.00 %", "failed", "  " + SESSION + ": "]),
    ("a per-byte figure 5 % dearer fails, named", BLANKS, PROGRAM, 1.05, 1,
     ["WORSE by more than 3 %", "  " + BLANKS + ": "]),
    ("just over 3 % fails", BLANKS, PROGRAM, 1.032, 1, ["  " + BLANKS + ": "]),
    ("2.9 % dearer passes, shown", SESSION, PROGRAM, 1.029, 0, ["worse, within 3 %", "9 of 10"]),
    ("5 % cheaper passes, shown, with how to keep it", BLANKS, PROGRAM, 0.95, 0,
     ["better", "bench/run --write-baseline"]),
    ("a yardstick 5 % dearer passes, shown", BLANKS, YARDSTICK, 1.05, 0,
     [BLANKS + " (read_bytes)", "a yardstick: not judged"]),
]


class Check(unittest.TestCase):
    def check(self, table):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as measured:
            measured.write(table)
            measured.flush()
            done = subprocess.run([sys.executable, RUN, "--check", "--measured", measured.name],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return done.returncode, done.stdout.decode()

    def test_a_figure_moved(self):
        for shows, case, column, factor, status, texts in CHECKS:
            with self.subTest(shows):
                tools, rows = baseline_rows()
                rows[case][column] = scaled(rows[case][column], factor)
                returned, output = self.check(harness.count_table(list(rows.values()), tools))
                self.assertEqual(returned, status, output)
                for text in texts:
                    self.assertIn(text, output)

    def test_a_row_missing_fails(self):
        tools, rows = baseline_rows()
        del rows[BLANKS]
        returned, output = self.check(harness.count_table(list(rows.values()), tools))
        self.assertEqual(returned, 1, output)
        self.assertIn(BLANKS + ": in the baseline but not measured", output)


if __name__ == "__main__":
    unittest.main()
