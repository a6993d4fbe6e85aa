#include "run_program.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

int temporary_file()
{
    char name[] = "/tmp/sorted-list-test-XXXXXX";
    int descriptor = mkostemp(name, O_CLOEXEC);
    if (descriptor < 0)
        fail("mkstemp");
    unlink(name);
    return descriptor;
}

void write_all(int descriptor, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return; // the program stopped reading: the rest stays unread
        }
        done += static_cast<std::size_t>(written);
    }
}

// Reads from the start of a file, or what a pipe delivers up to its end.
std::string read_all(int descriptor)
{
    std::string bytes;
    lseek(descriptor, 0, SEEK_SET);
    char block[65536];
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("read");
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
    std::string bytes;
    char block[65536];
    for (;;) {
        bool ended_before = program_ended.load();
        pollfd pipe_end{descriptor, POLLIN, 0};
        int ready = poll(&pipe_end, 1, 50);
        if (ready == 0 && ended_before)
            break;
        if (ready <= 0)
            continue;
        ssize_t got = read(descriptor, block, sizeof block);
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            fail("read");
        if (got > 0)
            bytes.append(block, static_cast<std::size_t>(got));
    }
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

// The program's standard input; for a pipe, `feed` becomes its other end.
int open_input(const run_options& options, int& feed)
{
    if (options.kind == input_kind::pipe) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            fail("pipe");
        feed = ends[1];
        return ends[0];
    }
    if (options.kind == input_kind::regular_file) {
        int input = temporary_file();
        write_all(input, options.input);
        lseek(input, 0, SEEK_SET);
        return input;
    }
    int input = open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        fail("open input");
    return input;
}

// In the child, before the program starts.
void set_limits_and_signals(const run_options& options)
{
    std::signal(SIGXFSZ, options.ignore_file_size_signal ? SIG_IGN : SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    std::vector<std::pair<int, rlim_t>> limits = options.limits;
    limits.emplace_back(RLIMIT_CORE, 0);
    if (options.file_size_limit != RLIM_INFINITY)
        limits.emplace_back(RLIMIT_FSIZE, options.file_size_limit);
    for (auto [resource, value] : limits) {
        rlimit limit{value, value};
        setrlimit(resource, &limit);
    }
}

// What is left of `input` after the offset at which the program left the
// file that held it; closes the file.
std::string unread_part(int file, const std::string& input)
{
    off_t left_at = lseek(file, 0, SEEK_CUR);
    close(file);
    return input.substr(std::min(static_cast<std::size_t>(std::max<off_t>(left_at, 0)), input.size()));
}

} // namespace

std::vector<std::string> program_command(const char* variable, const char* built)
{
    std::vector<std::string> command;
    if (const char* launcher = std::getenv("SORTED_LIST_LAUNCHER")) {
        std::istringstream words(launcher);
        for (std::string word; words >> word;)
            command.push_back(word);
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

run_result run_program(const std::vector<std::string>& command, const run_options& options)
{
    std::signal(SIGPIPE, SIG_IGN);

    int feed = -1;
    int input = open_input(options, feed);
    int output
        = options.output_path.empty() ? temporary_file() : open(options.output_path.c_str(), O_WRONLY | O_CLOEXEC);
    if (output < 0)
        fail("open output");
    // A pipe, not a file, so that a file size limit for standard output
    // leaves the report alone.
    int error_ends[2] = {-1, -1};
    if (!options.error_to_output && pipe2(error_ends, O_CLOEXEC) != 0)
        fail("pipe");
    int error = options.error_to_output ? output : error_ends[1];

    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = options.environment;
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry)
        envp.push_back(*entry);
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        set_limits_and_signals(options);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // A file's offset is shared with the program, and tells what it left.
    int shared_input = options.kind == input_kind::regular_file ? input : -1;
    if (shared_input < 0)
        close(input);
    std::string error_bytes;
    std::atomic<bool> program_ended = false;
    std::thread collector;
    if (!options.error_to_output) {
        close(error_ends[1]);
        collector = std::thread([&error_bytes, &program_ended, descriptor = error_ends[0]] {
            error_bytes = read_pipe(descriptor, program_ended);
        });
    }
    std::thread feeder;
    if (feed >= 0)
        feeder = std::thread([feed, &options] { write_all(feed, options.input); });
    if (options.while_running)
        options.while_running(child);
    if (feeder.joinable())
        feeder.join();
    if (feed >= 0)
        close(feed);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            fail("wait4");
    }
    program_ended = true;
    if (collector.joinable())
        collector.join();

    run_result result;
    result.peak_rss_kib = usage.ru_maxrss;
    if (WIFEXITED(status))
        result.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (options.output_path.empty())
        result.output = read_all(output);
    else
        close(output);
    result.error = std::move(error_bytes);
    if (launcher() == launcher_kind::qemu_user)
        remove_emulator_signal_note(result.error);
    if (shared_input >= 0)
        result.unread_input = unread_part(shared_input, options.input);
    return result;
}

} // namespace testing_support
