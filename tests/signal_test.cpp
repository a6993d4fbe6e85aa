// Signals from outside: a fault signal that another process sends is no
// fault of the program's and ends it by that signal, at a prompt or in the
// middle of writing, with nothing more written; every other signal acts as
// the parent left it, but for the file size signal, which the program
// ignores; a reader that leaves ends the run by SIGPIPE, as it ends any
// filter, while a reader of the report that leaves changes nothing.
#include "support/dialogue_text.hpp"
#include "support/report_line.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Sends `signal_name` to `process` with the kill command, as a user would.
void send_with_kill(const char* signal_name, pid_t process)
{
    std::string command = std::string("kill -s ") + signal_name + " " + std::to_string(process);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Waits until the file at `path` holds at least `size` bytes.
void wait_for_output(const std::string& path, off_t size)
{
    auto deadline = std::chrono::steady_clock::now() + 10s;
    struct stat status {};
    while (stat(path.c_str(), &status) == 0 && status.st_size < size) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "the program wrote only " << status.st_size << " bytes";
        std::this_thread::sleep_for(1ms);
    }
}

// A file for the program's standard output that the test can watch grow.
class watched_output {
public:
    watched_output()
    {
        char name[] = "/tmp/sorted-list-signal-XXXXXX";
        int descriptor = mkstemp(name);
        if (descriptor >= 0)
            close(descriptor);
        path_ = name;
    }
    ~watched_output() { unlink(path_.c_str()); }
    watched_output(const watched_output&) = delete;
    watched_output& operator=(const watched_output&) = delete;

    const std::string& path() const { return path_; }
    std::string bytes() const
    {
        std::string read;
        int descriptor = open(path_.c_str(), O_RDONLY);
        char block[65536];
        for (ssize_t got; descriptor >= 0 && (got = ::read(descriptor, block, sizeof block)) > 0;)
            read.append(block, static_cast<std::size_t>(got));
        if (descriptor >= 0)
            close(descriptor);
        return read;
    }

private:
    std::string path_;
};

struct sent_signal {
    const char* name;
    int number;
};

void PrintTo(const sent_signal& sent, std::ostream* out)
{
    *out << "SIG" << sent.name;
}

// A table of signals sent to the program while it runs.
template <class Row>
class SignalToTheProgram : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        if (launcher() == launcher_kind::other)
            GTEST_SKIP() << "a signal sent to the launcher is not one sent to the program";
    }
};

using SentFaultSignal = SignalToTheProgram<sent_signal>;

TEST_P(SentFaultSignal, AtAPromptEndsWithoutReport)
{
    watched_output out;
    run_options options;
    options.output_path = out.path();
    options.while_running = [&](pid_t program) {
        wait_for_output(out.path(), static_cast<off_t>((banner_line + prompt).size()));
        send_with_kill(GetParam().name, program);
    };
    run_result result = run_program(options);
    EXPECT_EQ(result.signal, GetParam().number);
    EXPECT_EQ(out.bytes(), banner_line + prompt);
    EXPECT_EQ(result.error, "");
}

TEST_P(SentFaultSignal, WhileWritingCutsCleanly)
{
    // Malformed lines keep the program writing: each answered by the prompt,
    // the error text and a line end.  Whenever the signal comes, what was
    // written is a prefix of that, with no line end added by a report.
    constexpr int lines = 200000;
    std::string input;
    std::string answers = banner_line;
    for (int line = 0; line < lines; ++line) {
        input += "x\n";
        answers += error_line;
    }
    for (off_t written_before : {off_t{1000}, off_t{100000}, off_t{1000000}}) {
        watched_output out;
        run_options options;
        options.input = input;
        options.output_path = out.path();
        options.while_running = [&](pid_t program) {
            wait_for_output(out.path(), written_before);
            send_with_kill(GetParam().name, program);
        };
        run_result result = run_program(options);
        std::string output = out.bytes();
        EXPECT_EQ(result.signal, GetParam().number) << "after " << written_before << " bytes";
        EXPECT_GE(output.size(), static_cast<std::size_t>(written_before));
        EXPECT_EQ(output, answers.substr(0, output.size())) << "after " << written_before << " bytes";
        EXPECT_EQ(result.error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SentFaultSignal,
    ::testing::Values(sent_signal{"SEGV", SIGSEGV}, sent_signal{"BUS", SIGBUS}, sent_signal{"FPE", SIGFPE}),
    [](const auto& info) { return std::string(info.param.name); });

// A signal sent at a prompt, as the parent left it: one that ends the
// process by default ends the program by that signal, with nothing more
// written; one that the parent left ignored or blocked stays so, and so does
// the file size signal, which the program ignores.  The fault signals are
// the program's own to set: sent, they end it whatever the parent left.
// After the signal the input ends, so a run that goes on ends with the
// end-of-input report.
enum class left_by_parent { as_default, ignored, blocked };

struct signal_at_a_prompt {
    const char* name;
    int number;
    left_by_parent left;
    bool ends_the_program;
};

void PrintTo(const signal_at_a_prompt& row, std::ostream* out)
{
    *out << "SIG" << row.name;
}

using AtAPrompt = SignalToTheProgram<signal_at_a_prompt>;

TEST_P(AtAPrompt, EndOrChangeNothing)
{
    const signal_at_a_prompt& row = GetParam();
    if (row.left == left_by_parent::ignored && !row.ends_the_program && launcher() == launcher_kind::qemu_user)
        GTEST_SKIP() << "qemu-user takes every signal by a handler of its own, so one the parent left ignored "
                        "interrupts the program's read, where Linux drops it";
    watched_output out;
    run_options options;
    options.output_path = out.path();
    // The file size signal too is left at its default, not the harness's.
    options.ignore_file_size_signal = false;
    if (row.left == left_by_parent::ignored)
        options.ignored_signals = {row.number};
    if (row.left == left_by_parent::blocked)
        options.blocked_signals = {row.number};
    options.while_running = [&](pid_t program) {
        wait_for_output(out.path(), static_cast<off_t>((banner_line + prompt).size()));
        send_with_kill(row.name, program);
    };
    run_result result = run_program(options);
    if (row.ends_the_program) {
        EXPECT_EQ(result.signal, row.number);
        EXPECT_EQ(out.bytes(), banner_line + prompt);
        EXPECT_EQ(result.error, "");
    } else {
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(out.bytes(), banner_line + prompt + line_end());
        EXPECT_TRUE(reports_from_a_check(result.error, "CONSOLE.FAILURES.END_ERROR"));
        EXPECT_EQ(result.exit_status, 1);
    }
}

std::string name_of_signal_row(const testing::TestParamInfo<signal_at_a_prompt>& info)
{
    constexpr const char* left_names[] = {"", "_ignored", "_blocked"};
    return std::string(info.param.name) + left_names[static_cast<int>(info.param.left)];
}

INSTANTIATE_TEST_SUITE_P(Signals, AtAPrompt,
    ::testing::Values(signal_at_a_prompt{"HUP", SIGHUP, left_by_parent::as_default, true},
        signal_at_a_prompt{"INT", SIGINT, left_by_parent::as_default, true},
        signal_at_a_prompt{"QUIT", SIGQUIT, left_by_parent::as_default, true},
        signal_at_a_prompt{"TERM", SIGTERM, left_by_parent::as_default, true},
        signal_at_a_prompt{"USR1", SIGUSR1, left_by_parent::as_default, true},
        signal_at_a_prompt{"PIPE", SIGPIPE, left_by_parent::as_default, true},
        signal_at_a_prompt{"TERM", SIGTERM, left_by_parent::ignored, false},
        signal_at_a_prompt{"TERM", SIGTERM, left_by_parent::blocked, false},
        signal_at_a_prompt{"INT", SIGINT, left_by_parent::ignored, false},
        signal_at_a_prompt{"HUP", SIGHUP, left_by_parent::blocked, false},
        signal_at_a_prompt{"XFSZ", SIGXFSZ, left_by_parent::as_default, false},
        signal_at_a_prompt{"WINCH", SIGWINCH, left_by_parent::as_default, false},
        signal_at_a_prompt{"SEGV", SIGSEGV, left_by_parent::ignored, true},
        signal_at_a_prompt{"BUS", SIGBUS, left_by_parent::blocked, true}),
    name_of_signal_row);

TEST(Signal, AReaderThatLeftEndsTheRunBySigpipe)
{
    if (launcher() == launcher_kind::other)
        GTEST_SKIP() << "the launcher's own handling of SIGPIPE would decide";
    // Standard output is a named pipe whose reader takes the banner and the
    // prompt and leaves; the end of input then makes the program write the
    // shutdown's line end to no reader at all.
    watched_output fifo;
    unlink(fifo.path().c_str());
    ASSERT_EQ(mkfifo(fifo.path().c_str(), 0600), 0);
    int reader = open(fifo.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string taken;
    run_options options;
    options.output_path = fifo.path();
    options.while_running = [&](pid_t) {
        const std::size_t expected = (banner_line + prompt).size();
        auto deadline = std::chrono::steady_clock::now() + 10s;
        char block[4096];
        while (taken.size() < expected && std::chrono::steady_clock::now() < deadline) {
            ssize_t got = read(reader, block, sizeof block);
            if (got > 0)
                taken.append(block, static_cast<std::size_t>(got));
            else
                std::this_thread::sleep_for(1ms);
        }
        close(reader);
    };
    run_result result = run_program(options);
    EXPECT_EQ(taken, banner_line + prompt);
    EXPECT_EQ(result.signal, SIGPIPE);
    EXPECT_EQ(result.error, "");
}

TEST(Signal, ReportReaderLeavingChangesOnlyTheReport)
{
    if (launcher() == launcher_kind::other)
        GTEST_SKIP() << "the launcher's own handling of SIGPIPE would decide";
    // Standard error is a named pipe whose reader leaves before the input
    // ends, so every byte of the report meets no reader at all.  The output
    // is complete, and the run ends with the report's status, not by SIGPIPE.
    watched_output out;
    watched_output fifo;
    unlink(fifo.path().c_str());
    ASSERT_EQ(mkfifo(fifo.path().c_str(), 0600), 0);
    int reader = open(fifo.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    run_options options;
    options.input = "1\n";
    options.output_path = out.path();
    options.error_path = fifo.path();
    // Standard input stays open until this returns.
    options.while_running = [&](pid_t) { close(reader); };
    run_result result = run_program(options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(out.bytes(), banner_line + list_line({1}) + prompt + line_end());
}

} // namespace
