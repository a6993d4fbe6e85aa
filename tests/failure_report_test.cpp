// Every way a run can end other than normally: what reaches standard output,
// the one report line on standard error, and the exit status.
#include "support/dialogue_text.hpp"
#include "support/report_line.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace testing_support;

run_result run_with_input(const std::string& input, input_kind kind = input_kind::pipe)
{
    run_options options;
    options.input = input;
    options.kind = kind;
    return run_program(options);
}

// The message of the end-of-input report of a run on `input`.
std::string end_of_input_message(const std::string& input, input_kind kind)
{
    return report_message(run_with_input(input, kind).error, "CONSOLE.FAILURES.END_ERROR");
}

const std::string full_session_input = "5\n3\nx\n8\n3\n-1\n10\n0\n";

class EndOfInput : public ::testing::TestWithParam<input_kind> {};

TEST_P(EndOfInput, AtTheFirstPromptGivesTheReport)
{
    run_result result = run_with_input("", GetParam());
    EXPECT_TRUE(ends_with_a_check_report(result, banner_line + prompt + line_end(), "CONSOLE.FAILURES.END_ERROR"));
}

TEST_P(EndOfInput, AfterThreeValuesLeavesThePrompt)
{
    run_result result = run_with_input("1\n2\n3\n", GetParam());
    EXPECT_EQ(
        result.output, banner_line + list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3}) + prompt + line_end());
    EXPECT_EQ(report_message(result.error, "CONSOLE.FAILURES.END_ERROR"), end_of_input_message(" \n\n\t", GetParam()));
    EXPECT_EQ(result.exit_status, 1);
}

TEST_P(EndOfInput, AfterAMalformedLineComesAtAPrompt)
{
    run_result result = run_with_input("7\nx\n", GetParam());
    EXPECT_EQ(result.output, banner_line + list_line({7}) + error_line + prompt + line_end());
    EXPECT_EQ(report_message(result.error, "CONSOLE.FAILURES.END_ERROR"), end_of_input_message("", GetParam()));
    EXPECT_EQ(result.exit_status, 1);
}

TEST_P(EndOfInput, InAMalformedLiteralMeetsTheSkip)
{
    // The exponent mark is consumed with the literal, so the skip of the rest
    // of the line finds no input at all: its own check reports.
    run_result result = run_with_input("7\n1E", GetParam());
    EXPECT_EQ(result.output, banner_line + list_line({7}) + prompt + error_text + line_end());
    EXPECT_TRUE(reports_from_a_check(result.error, "CONSOLE.FAILURES.END_ERROR"));
    EXPECT_NE(report_message(result.error, "CONSOLE.FAILURES.END_ERROR"), end_of_input_message("", GetParam()));
    EXPECT_EQ(result.exit_status, 1);
}

// The end met before a literal and the end met by the line skip after a
// rejected one are the character reading's two checks: one file, two lines.
TEST_P(EndOfInput, BothEndsNameOneFileAtTwoLines)
{
    const std::string before_a_literal = end_of_input_message("", GetParam());
    const std::string in_the_line_skip = end_of_input_message("1\n1E", GetParam());
    ASSERT_TRUE(names_a_check_of(before_a_literal, "CONSOLE.FAILURES.END_ERROR"));
    ASSERT_TRUE(names_a_check_of(in_the_line_skip, "CONSOLE.FAILURES.END_ERROR"));
    const std::string file = in_the_line_skip.substr(0, in_the_line_skip.find(':'));
    EXPECT_TRUE(defines(file, "skip_line"));
    EXPECT_EQ(before_a_literal.substr(0, before_a_literal.find(':')), file);
    EXPECT_NE(before_a_literal, in_the_line_skip);
}

TEST_P(EndOfInput, ACrBeforeALineEndIsACharacter)
{
    run_result result = run_with_input("\r\r\n", GetParam());
    EXPECT_EQ(result.output, banner_line + error_line + prompt + line_end());
    EXPECT_EQ(report_message(result.error, "CONSOLE.FAILURES.END_ERROR"), end_of_input_message("", GetParam()));
    EXPECT_EQ(result.exit_status, 1);
}

TEST_P(EndOfInput, AfterAnUnendedLineComesAtAPrompt)
{
    run_result result = run_with_input("7\nx", GetParam());
    EXPECT_EQ(result.output, banner_line + list_line({7}) + error_line + prompt + line_end());
    EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(Stdin, EndOfInput, ::testing::ValuesIn(every_input_kind), test_name_of);

TEST(RefusedOutput, FullDeviceEndsWithADeviceErrorReport)
{
    run_options options;
    options.input = full_session_input;
    options.output_path = "/dev/full";
    run_result result = run_program(options);
    EXPECT_TRUE(reports_from_a_check(result.error, "CONSOLE.FAILURES.DEVICE_ERROR"));
    EXPECT_EQ(result.exit_status, 1);
}

TEST(RefusedOutput, RefusedLastLineEndBecomesAProgramError)
{
    run_options options;
    options.input = full_session_input;
    const std::string complete = run_program(options).output;
    ASSERT_TRUE(complete.ends_with(closing));

    options.file_size_limit = complete.size() - 1;
    run_result result = run_program(options);
    EXPECT_TRUE(ends_with_a_check_report(result, complete.substr(0, complete.size() - 1), "PROGRAM_ERROR"));
}

// Whether the write that output refused after `allowed` bytes of `complete`
// was the first of its line.  A write that fails advances no column, so the
// line is then still empty: the shutdown adds no line end and the report is
// the refused write's device error.  After any other refused write the
// shutdown's line end is refused too, and that failure is reported as a
// program error in its place.
bool refused_write_starts_its_line(const std::string& complete, std::size_t allowed)
{
    std::size_t line_start = 0;
    if (std::size_t line_end = complete.rfind('\n', allowed - 1); allowed > 0 && line_end != std::string::npos)
        line_start = line_end + 1;
    std::string_view line(complete.data() + line_start, complete.find('\n', line_start) - line_start);
    // A line begins with the prompt, or is a text written whole (the banner,
    // the closing text), or is empty and its line end is its first write.
    std::size_t first_write = line.starts_with(prompt) ? prompt.size() : std::max<std::size_t>(line.size(), 1);
    return allowed - line_start < first_write;
}

// Runs the full session once for each byte count k below the length of its
// output, standard output refusing everything after k bytes; the runs go in
// parallel, as many at a time as there are processors.
std::vector<run_result> run_with_every_output_limit(std::size_t complete_length)
{
    return run_program_many_times(complete_length, [](std::size_t allowed) {
        run_options options;
        options.input = full_session_input;
        // The program itself turns the file size signal into a refused write.
        options.ignore_file_size_signal = false;
        options.file_size_limit = allowed;
        return options;
    });
}

TEST(RefusedOutput, EveryRefusedByteCountEndsWithOneReport)
{
    if (line_end() != "\n")
        GTEST_SKIP() << "which write each byte belongs to is modelled on line ends of one byte written alone";
    run_options options;
    options.input = full_session_input;
    const std::string complete = run_program(options).output;
    ASSERT_TRUE(complete.ends_with(closing));
    options.file_size_limit = complete.size();
    run_result unrefused = run_program(options);
    ASSERT_EQ(unrefused.output, complete) << "the limit alone must not refuse anything";
    ASSERT_EQ(unrefused.exit_status, 0);

    std::vector<run_result> results = run_with_every_output_limit(complete.size());
    for (std::size_t allowed = 0; allowed < results.size(); ++allowed) {
        const run_result& result = results[allowed];
        SCOPED_TRACE("standard output refused after " + std::to_string(allowed) + " bytes");
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.output, complete.substr(0, allowed));
        EXPECT_TRUE(reports_from_a_check(result.error,
            refused_write_starts_its_line(complete, allowed) ? "CONSOLE.FAILURES.DEVICE_ERROR" : "PROGRAM_ERROR"));
    }
}

TEST(RefusedOutput, FileSizeLimitIsARefusedWrite)
{
    if (launcher() == launcher_kind::other)
        GTEST_SKIP() << "the launcher, not the program, receives the file size signal";
    run_options options;
    options.input = "5\n";
    options.file_size_limit = 0;
    options.ignore_file_size_signal = false;
    run_result result = run_program(options);
    EXPECT_TRUE(ends_with_a_check_report(result, "", "CONSOLE.FAILURES.DEVICE_ERROR"));
}

TEST(ReadError, DirectoryAsStdinIsADeviceError)
{
    run_options options;
    options.input_path = "/";
    run_result result = run_program(options);
    EXPECT_TRUE(ends_with_a_check_report(result, banner_line + prompt + line_end(), "CONSOLE.FAILURES.DEVICE_ERROR"));
}

TEST(SharedFile, ReportFollowsTheEndedLastLineAndAnEmptyLine)
{
    run_options options;
    options.input = "1\n2\n";
    options.error_to_output = true;
    run_result result = run_program(options);
    const std::string lines = banner_line + list_line({1}) + list_line({1, 2}) + prompt + line_end();
    ASSERT_TRUE(result.output.starts_with(lines)) << result.output;
    EXPECT_TRUE(reports_from_a_check(result.output.substr(lines.size()), "CONSOLE.FAILURES.END_ERROR"));
    EXPECT_EQ(result.exit_status, 1);
}

TEST(NormalEnd, LeavesStandardErrorEmptyAndEndsTheClosingLine)
{
    run_result result = run_with_input(full_session_input);
    EXPECT_TRUE(result.output.ends_with(line_end() + closing));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exit_status, 0);
}

TEST(Arguments, ChangeNothingOnAFailingRun)
{
    run_options options;
    options.input = "1\n";
    run_result plain = run_program(options);
    options.arguments = {"-x", "", "--", "many words", "\xff"};
    run_result with_arguments = run_program(options);
    EXPECT_EQ(with_arguments.output, plain.output);
    EXPECT_EQ(with_arguments.error, plain.error);
    EXPECT_EQ(with_arguments.exit_status, 1);
}

TEST(RefusedOutput, LineEndInAReportReplacesTheFailure)
{
    // Input ends at the second prompt; the shutdown's line end after it is
    // refused, and that failure, not the end of input, is the one reported.
    run_options options;
    options.input = "1\n";
    const std::string before_shutdown = banner_line + list_line({1}) + prompt;
    options.file_size_limit = before_shutdown.size();
    run_result result = run_program(options);
    EXPECT_TRUE(ends_with_a_check_report(result, before_shutdown, "PROGRAM_ERROR"));
}

// Writes that the kernel interrupts (EINTR), injected by strace: a real
// fault of the system call, where a real kernel would give this program one
// only through a handler without SA_RESTART, which it does not install.  A
// write of standard output interrupted is refused like any other; a write of
// the report interrupted a few times in a row is tried again, and one that
// keeps being interrupted is given up, so the run still ends.
struct interrupted_writes {
    const char* name;
    // Which writes are interrupted, as strace's "when=" counts them, from the
    // number of writes the program makes on standard output.
    std::string (*when)(int output_writes);
    // What reaches standard output, of the whole run's, and the report's
    // printed name ("" for no report at all).
    std::string (*output)(const std::string& complete);
    const char* report;
};

void PrintTo(const interrupted_writes& row, std::ostream* out)
{
    *out << row.name;
}

const std::string interrupted_run_input = "1\n";

// The strace command that runs the program with the writes `when` counts
// failing with `error`, its own lines going to `trace`.
std::vector<std::string> strace_command(
    const std::string& trace, const std::string& when, const std::string& error = "EINTR")
{
    std::vector<std::string> command = {"strace", "-qq", "-o", trace, "-e", "trace=write"};
    if (!when.empty())
        command.insert(command.end(), {"-e", "inject=write:error=" + error + ":when=" + when});
    // LeakSanitizer's check at exit stops the process's threads by tracing
    // them, which a traced process cannot.
    if (built_with_address_sanitizer())
        command.insert(command.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0"});
    // The profiler's writes of its counts at exit are interrupted too: they
    // go where nothing reads them.
    if (built_for_coverage())
        command.insert(command.end(),
            {"-E", "GCOV_PREFIX=" + (std::filesystem::temp_directory_path() / "sorted-list-cut-counts").string()});
    command.insert(command.end(), program_command().begin(), program_command().end());
    return command;
}

// A run on `input` under strace, whose trace counts its writes on standard
// output, and runs on the same input with some writes failing.
class TracedWrites : public ::testing::Test {
protected:
    explicit TracedWrites(std::string input = interrupted_run_input) : input_(std::move(input)) {}

    void SetUp() override
    {
        if (launcher() == launcher_kind::qemu_user || launcher() == launcher_kind::other)
            GTEST_SKIP() << "strace would interrupt the emulator's writes, which need not be the program's";
        char path[] = "/tmp/sorted-list-trace-XXXXXX";
        int descriptor = mkstemp(path);
        ASSERT_GE(descriptor, 0);
        close(descriptor);
        trace_ = path;
        run_options options;
        options.input = input_;
        complete_ = run_program(strace_command(trace_, ""), options);
        if (complete_.exit_status == 127)
            GTEST_SKIP() << "strace is not installed (package strace), so no write can be interrupted";
        if (complete_.output.empty())
            GTEST_SKIP() << "strace cannot trace the program here: " << complete_.error;
        output_writes_ = writes_on_standard_output();
        ASSERT_GT(output_writes_, 0) << "the trace shows no write on standard output";
    }

    void TearDown() override
    {
        if (!trace_.empty())
            unlink(trace_.c_str());
    }

    run_result run_failing_writes(const std::string& when, const std::string& error)
    {
        run_options options;
        options.input = input_;
        // A report that spins on its interrupted writes never ends.
        options.time_limit = std::chrono::seconds(10);
        return run_program(strace_command("/dev/null", when, error), options);
    }

    run_result complete_;
    int output_writes_ = 0;

private:
    int writes_on_standard_output() const
    {
        std::ifstream lines(trace_);
        int writes = 0;
        for (std::string line; std::getline(lines, line);)
            writes += line.starts_with("write(1, ") ? 1 : 0;
        return writes;
    }

    std::string input_;
    std::string trace_;
};

class Interrupted : public TracedWrites, public ::testing::WithParamInterface<interrupted_writes> {
protected:
    run_result run_interrupted() { return run_failing_writes(GetParam().when(output_writes_), "EINTR"); }
};

TEST_P(Interrupted, EndTheRun)
{
    ASSERT_EQ(complete_.output, banner_line + list_line({1}) + prompt + line_end());
    run_result result = run_interrupted();
    ASSERT_NE(result.signal, SIGKILL) << "the run did not end: killed after its time limit";
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, GetParam().output(complete_.output));
    if (std::string_view(GetParam().report).empty())
        EXPECT_EQ(result.error, "");
    else
        EXPECT_TRUE(reports_from_a_check(result.error, GetParam().report));
}

std::string nothing_written(const std::string&)
{
    return {};
}

std::string all_written(const std::string& complete)
{
    return complete;
}

INSTANTIATE_TEST_SUITE_P(Writes, Interrupted,
    ::testing::Values(
        // The reproduction: no write is ever let through, so the banner is
        // refused, and then every byte of the report.
        interrupted_writes{"every_write", [](int) { return std::string("1+"); }, nothing_written, ""},
        interrupted_writes{"banner_once_is_refused", [](int) { return std::string("1"); }, nothing_written,
            "CONSOLE.FAILURES.DEVICE_ERROR"},
        interrupted_writes{"every_report_write",
            [](int output_writes) { return std::to_string(output_writes + 1) + "+"; }, all_written, ""},
        // The first byte of the report tried a third time is written: the
        // report is whole.
        interrupted_writes{"report_twice_in_a_row",
            [](int output_writes) {
                return std::to_string(output_writes + 1) + ".." + std::to_string(output_writes + 2);
            },
            all_written, "CONSOLE.FAILURES.END_ERROR"}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte of the report that standard error refuses is lost alone: the
// report goes on with the next byte and the run ends as it would have.
class RefusedReport : public TracedWrites {};

TEST_F(RefusedReport, LosesOnlyTheRefusedByte)
{
    ASSERT_TRUE(reports_from_a_check(complete_.error, "CONSOLE.FAILURES.END_ERROR"));
    // The report's first byte, its leading line end, is the first write
    // after those of standard output.
    run_result result = run_failing_writes(std::to_string(output_writes_ + 1), "EIO");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, complete_.output);
    EXPECT_EQ(result.error, complete_.error.substr(1));
}

// The channels are closed once: the closing line's end, refused once at the
// normal end, is not written by the closing that the report would start.
class ClosingLineEnd : public TracedWrites {
protected:
    ClosingLineEnd() : TracedWrites(full_session_input) {}
};

TEST_F(ClosingLineEnd, RefusedOnceIsNotTriedAgain)
{
    ASSERT_TRUE(complete_.output.ends_with(closing));
    // The shutdown's line end is the last write on standard output.
    run_result result = run_failing_writes(std::to_string(output_writes_), "EIO");
    EXPECT_EQ(result.output, complete_.output.substr(0, complete_.output.size() - line_end().size()));
    EXPECT_TRUE(reports_from_a_check(result.error, "PROGRAM_ERROR"));
    EXPECT_EQ(result.exit_status, 1);
}

} // namespace
