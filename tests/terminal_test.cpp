// The program on a real terminal, a pseudo-terminal whose other side the
// test types into and reads: what it shows before and after each typed
// line, and how end of input (Ctrl-D) and an interrupt (Ctrl-C) end it.  The
// terminal echoes what is typed and shows each line end as CR LF.
#include "support/descriptors.hpp"
#include "support/dialogue_text.hpp"
#include "support/report_line.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Long enough for an instrumented program to start; a hang fails the test
// instead of blocking.
constexpr auto patience = 10s;
// How long the program must stay quiet to count as waiting for input.
constexpr auto quiet = 300ms;

// What `text` looks like on the terminal, which shows LF as CR LF.
std::string on_terminal(std::string_view text)
{
    std::string shown;
    for (char character : text) {
        if (character == '\n')
            shown += '\r';
        shown += character;
    }
    return shown;
}

// The program on the slave side of a new pseudo-terminal, as its
// controlling terminal, standard input, output and error.
class terminal_session {
public:
    terminal_session()
    {
        std::vector<std::string> command = program_command();
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (std::string& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        child_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (child_ < 0)
            throw std::runtime_error("forkpty failed");
        if (child_ == 0) {
            // A signal the test's own parent ignored would stay ignored.
            std::signal(SIGINT, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        tcgetattr(master_, &settings_);
    }

    ~terminal_session()
    {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(master_);
    }

    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

    // The key that the terminal's settings give to a control function,
    // such as VEOF (Ctrl-D) or VINTR (Ctrl-C).
    char control_key(int function) const { return static_cast<char>(settings_.c_cc[function]); }
    // How the terminal echoes a control key: "^C" when it shows them.
    std::string echo_of_control(int function) const
    {
        if ((settings_.c_lflag & ECHOCTL) == 0)
            return {};
        return std::string{'^', static_cast<char>(control_key(function) + '@')};
    }

    void type(std::string_view keys)
    {
        if (!write_all(master_, keys))
            fail_with_errno("typing on the terminal");
    }

    // What the terminal shows until `count` characters have come, the
    // program has closed its side, or `patience` has run out.
    std::string read_shown(std::size_t count) { return read_for(count, patience); }

    // What the terminal shows within `quiet`: nothing, while the program waits.
    std::string read_more() { return read_for(std::string::npos, quiet); }

    // Everything until the program closes its side.
    std::string read_to_end() { return read_for(std::string::npos, patience); }

    // The program's wait status, once it has ended.
    int wait_for_end()
    {
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + patience;
        pid_t ended = 0;
        while ((ended = waitpid(child_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (ended != child_)
            throw std::runtime_error("the program did not end");
        child_ = -1;
        return status;
    }

private:
    std::string read_for(std::size_t count, std::chrono::milliseconds span)
    {
        auto deadline = std::chrono::steady_clock::now() + span;
        return read_as_it_comes(master_, count, [deadline] {
            auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            return wait_turn{left, true};
        });
    }

    int master_ = -1;
    pid_t child_ = -1;
    termios settings_{};
};

const std::string first_screen = on_terminal(banner_line + prompt);

TEST(Terminal, BannerAndFirstPromptShowBeforeAnythingIsTyped)
{
    terminal_session terminal;
    EXPECT_EQ(terminal.read_shown(first_screen.size()), first_screen);
    EXPECT_EQ(terminal.read_more(), "") << "the program must wait for input at the prompt";
}

TEST(Terminal, ThreeOnOneLineGiveThreeListsAndAPrompt)
{
    terminal_session terminal;
    ASSERT_EQ(terminal.read_shown(first_screen.size()), first_screen);
    terminal.type("4 2 9\n");
    const std::string expected
        = on_terminal("4 2 9\n" + field(4) + "\n" + list_line({2, 4}) + list_line({2, 4, 9}) + prompt);
    EXPECT_EQ(terminal.read_shown(expected.size()), expected);
    EXPECT_EQ(terminal.read_more(), "");
}

TEST(Terminal, MalformedLineGivesErrorAndPromptAtOnce)
{
    terminal_session terminal;
    ASSERT_EQ(terminal.read_shown(first_screen.size()), first_screen);
    terminal.type("x\n");
    const std::string expected = on_terminal("x\n" + error_text + "\n" + prompt);
    EXPECT_EQ(terminal.read_shown(expected.size()), expected);
    EXPECT_EQ(terminal.read_more(), "");
}

TEST(Terminal, EndOfInputAtAPromptGivesTheReport)
{
    terminal_session terminal;
    ASSERT_EQ(terminal.read_shown(first_screen.size()), first_screen);
    terminal.type(std::string(1, terminal.control_key(VEOF)));
    // Standard output's line is ended, then the report follows on standard
    // error, which is the same terminal.
    std::string rest = terminal.read_to_end();
    ASSERT_TRUE(rest.starts_with("\r\n")) << rest;
    std::string report = rest.substr(2);
    std::erase(report, '\r');
    EXPECT_TRUE(reports_from_a_check(report, "CONSOLE.FAILURES.END_ERROR"));
    run_options at_a_pipe;
    EXPECT_EQ(report_message(report, "CONSOLE.FAILURES.END_ERROR"),
        report_message(run_program(at_a_pipe).error, "CONSOLE.FAILURES.END_ERROR"));
    int status = terminal.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(Terminal, InterruptEndsTheProgramBySignalWithNoReport)
{
    terminal_session terminal;
    ASSERT_EQ(terminal.read_shown(first_screen.size()), first_screen);
    terminal.type(std::string(1, terminal.control_key(VINTR)));
    EXPECT_EQ(terminal.read_to_end(), terminal.echo_of_control(VINTR));
    int status = terminal.wait_for_end();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
}

} // namespace
