#include "run_program.hpp"

#include "support/descriptors.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace testing_support {

namespace {

using namespace std::chrono_literals;

// Reads from the start of a file.
std::string read_all(int descriptor)
{
    std::string bytes;
    lseek(descriptor, 0, SEEK_SET);
    char block[65536];
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail_with_errno("read");
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    close(descriptor);
    return bytes;
}

// What the program wrote on a pipe: up to the pipe's end, or, once the
// program has ended, up to what the pipe holds then, since a process that
// the program's launcher left running (a helper of wine's, say) may keep the
// pipe open for good.
std::string read_pipe(int descriptor, const std::atomic<bool>& program_ended)
{
    std::string bytes = read_as_it_comes(descriptor, std::string::npos, [&program_ended] {
        return wait_turn{50ms, program_ended.load()};
    });
    close(descriptor);
    return bytes;
}

// qemu-user, ending by a signal that the program did not handle, first
// says so on standard error: "qemu: uncaught target signal 11
// (Segmentation fault) - core dumped".  That line is qemu's, not the
// program's.
void remove_emulator_signal_note(std::string& error)
{
    constexpr std::string_view note = "qemu: uncaught target signal ";
    std::size_t start = error.rfind(note);
    if (start == std::string::npos || (start > 0 && error[start - 1] != '\n'))
        return;
    std::size_t end = error.find('\n', start);
    if (end == error.size() - 1)
        error.erase(start);
}

// The program's standard input, and the end that the harness feeds it
// through when it is a pipe.
struct input_ends {
    int program = -1;
    int feed = -1;
};

input_ends open_input(const run_options& options)
{
    input_ends ends;
    if (!options.input_path.empty()) {
        ends.program = open(options.input_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (ends.program < 0)
            fail_with_errno("open input");
    } else if (options.kind == input_kind::pipe) {
        int pipe_ends[2];
        if (pipe2(pipe_ends, O_CLOEXEC) != 0)
            fail_with_errno("pipe");
        ends.program = pipe_ends[0];
        ends.feed = pipe_ends[1];
    } else {
        ends.program = temporary_file();
        if (!write_all(ends.program, options.input))
            fail_with_errno("write of the input file");
        lseek(ends.program, 0, SEEK_SET);
    }
    return ends;
}

// The program's standard output and standard error, and the end of the
// pipe that the harness reads standard error from (-1 when it goes to the
// output or to a path of the run's).
struct output_ends {
    int output = -1;
    int error = -1;
    int error_reader = -1;
};

output_ends open_outputs(const run_options& options)
{
    output_ends ends;
    ends.output
        = options.output_path.empty() ? temporary_file() : open(options.output_path.c_str(), O_WRONLY | O_CLOEXEC);
    if (ends.output < 0)
        fail_with_errno("open output");
    if (options.error_to_output) {
        ends.error = ends.output;
        return ends;
    }
    if (!options.error_path.empty()) {
        ends.error = open(options.error_path.c_str(), O_WRONLY | O_CLOEXEC);
        if (ends.error < 0)
            fail_with_errno("open error");
        return ends;
    }
    // A pipe, not a file, so that a file size limit for standard output
    // leaves the report alone.
    int error_ends[2];
    if (pipe2(error_ends, O_CLOEXEC) != 0)
        fail_with_errno("pipe");
    ends.error_reader = error_ends[0];
    ends.error = error_ends[1];
    return ends;
}

// The argument and environment vectors of the exec: the command and the
// run's arguments, the harness's environment and the run's entries.
class exec_vectors {
public:
    exec_vectors(std::vector<std::string> command, const run_options& options)
        : words_(std::move(command)), entries_(options.environment)
    {
        // Built for coverage, a program under a file size limit would cut
        // short the file of counts that every run adds to: its own go to a
        // folder of their own, where nothing reads them.
        if (built_for_coverage() && options.file_size_limit != RLIM_INFINITY)
            entries_.emplace_back(
                "GCOV_PREFIX=" + (std::filesystem::temp_directory_path() / "sorted-list-cut-counts").string());
        words_.insert(words_.end(), options.arguments.begin(), options.arguments.end());
        for (std::string& word : words_)
            argv_.push_back(word.data());
        argv_.push_back(nullptr);
        for (char** entry = environ; *entry != nullptr; ++entry)
            envp_.push_back(*entry);
        for (std::string& entry : entries_)
            envp_.push_back(entry.data());
        envp_.push_back(nullptr);
    }

    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<std::string> entries_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

void set_limit(int resource, rlim_t value)
{
    rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// In the child: the standard streams, the signals and the limits of the
// run, then the program.
[[noreturn]] void become_program(
    const exec_vectors& exec, int input, const output_ends& outputs, const run_options& options)
{
    dup2(input, STDIN_FILENO);
    dup2(outputs.output, STDOUT_FILENO);
    dup2(outputs.error, STDERR_FILENO);
    std::signal(SIGXFSZ, options.ignore_file_size_signal ? SIG_IGN : SIG_DFL);
    if (options.file_size_limit != RLIM_INFINITY)
        set_limit(RLIMIT_FSIZE, options.file_size_limit);
    set_limit(RLIMIT_CORE, 0);
    for (auto [resource, value] : options.limits)
        set_limit(resource, value);
    std::signal(SIGPIPE, SIG_DFL);
    for (int signal_number : options.ignored_signals)
        std::signal(signal_number, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal_number : options.blocked_signals)
        sigaddset(&blocked, signal_number);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    execvpe(exec.argv()[0], exec.argv(), exec.envp());
    _exit(127);
}

pid_t spawn(const exec_vectors& exec, int input, const output_ends& outputs, const run_options& options)
{
    pid_t child = fork();
    if (child < 0)
        fail_with_errno("fork");
    if (child == 0)
        become_program(exec, input, outputs, options);
    return child;
}

// The child's wait status and resource use, once it has ended.
struct ending {
    int status = 0;
    rusage usage{};
};

ending wait_for(pid_t child)
{
    ending ended;
    while (wait4(child, &ended.status, 0, &ended.usage) < 0) {
        if (errno != EINTR)
            fail_with_errno("wait4");
    }
    return ended;
}

// As wait_for, with the child killed once `limit` has passed.
ending wait_at_most(pid_t child, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    ending ended;
    for (;;) {
        pid_t waited = wait4(child, &ended.status, WNOHANG, &ended.usage);
        if (waited == child)
            return ended;
        if (waited < 0 && errno != EINTR)
            fail_with_errno("wait4");
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            return wait_for(child);
        }
        std::this_thread::sleep_for(1ms);
    }
}

// Feeds the input and reads standard error while the program runs, and
// tells how it ended and what it wrote.
run_result collect(pid_t child, const input_ends& input, const output_ends& outputs, const run_options& options)
{
    std::string error_bytes;
    std::atomic<bool> program_ended = false;
    std::thread collector;
    if (outputs.error_reader >= 0) {
        close(outputs.error);
        collector = std::thread([&error_bytes, &program_ended, descriptor = outputs.error_reader] {
            error_bytes = read_pipe(descriptor, program_ended);
        });
    } else if (outputs.error != outputs.output) {
        close(outputs.error);
    }
    std::thread feeder;
    if (input.feed >= 0)
        feeder = std::thread([&input, &options] { write_all(input.feed, options.input); });
    if (options.while_running)
        options.while_running(child);
    if (feeder.joinable())
        feeder.join();
    if (input.feed >= 0)
        close(input.feed);
    ending ended = options.time_limit.count() != 0 ? wait_at_most(child, options.time_limit) : wait_for(child);
    program_ended = true;
    if (collector.joinable())
        collector.join();

    run_result result;
    result.peak_rss_kib = ended.usage.ru_maxrss;
    if (WIFEXITED(ended.status))
        result.exit_status = WEXITSTATUS(ended.status);
    else if (WIFSIGNALED(ended.status))
        result.signal = WTERMSIG(ended.status);
    if (options.output_path.empty())
        result.output = read_all(outputs.output);
    else
        close(outputs.output);
    result.error = std::move(error_bytes);
    return result;
}

// A file's offset is shared with the program, and tells what it left.
std::string unread_part(int input, const std::string& bytes)
{
    off_t left_at = lseek(input, 0, SEEK_CUR);
    return bytes.substr(std::min(static_cast<std::size_t>(std::max<off_t>(left_at, 0)), bytes.size()));
}

} // namespace

std::vector<std::string> program_command(const char* variable, const char* built)
{
    std::vector<std::string> command;
    auto add_words = [&command](std::istream& words) {
        for (std::string word; words >> word;)
            command.push_back(word);
    };
    if (const char* launcher = std::getenv("SORTED_LIST_LAUNCHER")) {
        std::istringstream words(launcher);
        add_words(words);
    } else if (const char* file = std::getenv("SORTED_LIST_LAUNCHER_FILE")) {
        // Run without its emulator, a foreign program would fail for a
        // reason that is not the test's, or run natively through binfmt.
        std::ifstream words(file);
        if (!words)
            throw std::runtime_error(std::string("cannot read the launcher from ") + file);
        add_words(words);
    }
    const char* chosen = std::getenv(variable);
    command.emplace_back(chosen != nullptr ? chosen : built);
    return command;
}

const std::vector<std::string>& program_command()
{
    static const std::vector<std::string> command = program_command("SORTED_LIST_PROGRAM", SORTED_LIST_PROGRAM);
    return command;
}

launcher_kind launcher()
{
    static const launcher_kind kind = [] {
        const std::vector<std::string>& command = program_command();
        if (command.size() == 1)
            return launcher_kind::none;
        std::string_view name = command.front();
        name.remove_prefix(name.rfind('/') + 1);
        if (name.starts_with("ld-") && name.find(".so") != std::string_view::npos)
            return launcher_kind::own_loader;
        if (name.starts_with("qemu-"))
            return launcher_kind::qemu_user;
        return launcher_kind::other;
    }();
    return kind;
}

bool emulated()
{
    return launcher() == launcher_kind::qemu_user || launcher() == launcher_kind::other;
}

const std::string& line_end()
{
    static const std::string bytes = [] {
        const char* setting = std::getenv("SORTED_LIST_LINE_END");
        std::string_view chosen = setting != nullptr ? setting : "lf";
        if (chosen != "lf" && chosen != "crlf")
            throw std::invalid_argument("SORTED_LIST_LINE_END is lf or crlf, not " + std::string(chosen));
        return std::string(chosen == "crlf" ? "\r\n" : "\n");
    }();
    return bytes;
}

bool built_with_address_sanitizer()
{
    return std::string_view(SORTED_LIST_SANITIZERS).find("address") != std::string_view::npos;
}

bool built_for_coverage()
{
    return SORTED_LIST_COVERAGE != 0;
}

const char* why_no_preloaded_heap()
{
    if (launcher() == launcher_kind::other)
        return "the preloaded heap would reach the launcher, not the program";
    if (built_with_address_sanitizer())
        return "the program's heap is AddressSanitizer's, which LD_PRELOAD cannot replace";
    if (built_for_coverage())
        return "built for coverage: the profiler writes its counts through the heap as the program exits";
    return nullptr;
}

namespace {

// The environment entry that preloads `library` into the program, or an
// empty string where its launcher lets none reach it.
std::string preload_entry(const std::string& library)
{
    switch (launcher()) {
    case launcher_kind::none:
    case launcher_kind::own_loader: return "LD_PRELOAD=" + library;
    // qemu's own loader would meet a library of the wrong machine in LD_PRELOAD.
    case launcher_kind::qemu_user: return "QEMU_SET_ENV=LD_PRELOAD=" + library;
    case launcher_kind::other: break;
    }
    return {};
}

} // namespace

std::string preloaded_heap(const char* built)
{
    const char* chosen = std::getenv("REFUSING_HEAP");
    return preload_entry(chosen != nullptr ? chosen : built);
}

run_result run_program(const std::vector<std::string>& command, const run_options& options)
{
    // The program's ending, not the harness's, when it stops reading.
    std::signal(SIGPIPE, SIG_IGN);
    input_ends input = open_input(options);
    output_ends outputs = open_outputs(options);
    exec_vectors exec(command, options);
    pid_t child = spawn(exec, input.program, outputs, options);
    bool shares_input_file = options.input_path.empty() && options.kind == input_kind::regular_file;
    if (!shares_input_file)
        close(input.program);
    run_result result = collect(child, input, outputs, options);
    if (shares_input_file) {
        result.unread_input = unread_part(input.program, options.input);
        close(input.program);
    }
    if (launcher() == launcher_kind::qemu_user)
        remove_emulator_signal_note(result.error);
    return result;
}

std::vector<run_result> run_program_many_times(
    std::size_t runs, const std::function<run_options(std::size_t run)>& options_of)
{
    std::vector<run_result> results(runs);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t run; (run = next++) < runs;)
            results[run] = run_program(options_of(run));
    };
    std::vector<std::thread> workers(std::max(2U, std::thread::hardware_concurrency()));
    for (std::thread& worker : workers)
        worker = std::thread(work);
    for (std::thread& worker : workers)
        worker.join();
    return results;
}

} // namespace testing_support
