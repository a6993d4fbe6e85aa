#!/usr/bin/env python3
"""The count table of one machine, bench/counts.txt: its copy in
bench/README.md is the same bytes, and its figures read back as bench/run
writes them; and `bench/run --check` judges the work tree's counts against
the base's as it says it does, on the figures of that table with one moved."""

import importlib.machinery
import importlib.util
import os
import re
import sys
import unittest

# Loading bench/run would leave its compiled form in bench/__pycache__.
sys.dont_write_bytecode = True
RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run")
loader = importlib.machinery.SourceFileLoader("bench_run", RUN)
harness = importlib.util.module_from_spec(importlib.util.spec_from_loader("bench_run", loader))
loader.exec_module(harness)


def read(path):
    with open(path) as text:
        return text.read()


def recorded_rows():
    """{label: (n, divisor, program's figure)} of bench/counts.txt."""
    lines = read(harness.BASELINE).splitlines()
    rows = {}
    for line in lines[4:]:
        label, _, n, program = re.split(r" {2,}", line)[:4]
        divisor = 1 if n == "-" else int(n.replace(",", ""))
        rows[label] = (n, divisor, float(program.replace(",", "")))
    return lines, rows


class Record(unittest.TestCase):
    def test_readme_shows_the_record_byte_for_byte(self):
        self.assertEqual(harness.readme_counts(read(harness.README)).group(1), read(harness.BASELINE),
                         "bench/README.md's counts are not bench/counts.txt: bench/run --write-baseline writes both")

    def test_record_has_the_rows_bench_run_counts(self):
        lines, rows = recorded_rows()
        self.assertEqual(lines[0], harness.COUNT_TITLE)
        self.assertEqual(list(rows), [case[0] for case in harness.count_cases(1)])
        for label, (n, divisor, figure) in rows.items():
            self.assertEqual(harness.text_of(figure, divisor), re.split(r" {2,}", lines[4 + list(rows).index(label)])[3])


SESSION = "seven-integer session, less the empty program"
BLANKS = "run of blanks, per byte"

# (what the row shows, case, factor on the work tree's figure, fails, texts in the judged row)
MOVES = [
    ("the same figures pass", SESSION, 1.0, False, ["+0.00 %", "same"]),
    ("a session 5 % dearer fails", SESSION, 1.05, True, ["+5.00 %", "WORSE by more than 3 %"]),
    ("a per-byte figure just over 3 % dearer fails", BLANKS, 1.032, True, ["+3.20 %", "WORSE"]),
    ("2.9 % dearer passes, shown", SESSION, 1.029, False, ["+2.90 %", "worse, within 3 %"]),
    ("5 % cheaper passes, shown", BLANKS, 0.95, False, ["-5.00 %", "better"]),
]


class Check(unittest.TestCase):
    def test_a_figure_moved(self):
        for shows, case, factor, fails, texts in MOVES:
            with self.subTest(shows):
                _, rows = recorded_rows()
                counts = {label: (n, divisor, [figure, figure * factor if label == case else figure])
                          for label, (n, divisor, figure) in rows.items()}
                judged, failed = harness.judge(counts)
                self.assertEqual(failed, [case] if fails else [])
                row = next(row for row in judged if row[0] == case)
                for text in texts:
                    self.assertIn(text, " | ".join(row))
                self.assertTrue(all(row[-1] == "same" for row in judged if row[0] != case))


if __name__ == "__main__":
    unittest.main()
