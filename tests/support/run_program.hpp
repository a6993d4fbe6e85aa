// Runs a program as a user would, with standard input as a pipe or a
// regular file, and returns the exact bytes it wrote on standard output and
// standard error and how it ended.  The program may be a native one or run
// under a launcher, and the line end it writes is a setting of the run.
#pragma once

#include "support/vocabulary.hpp"

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testing_support {

struct run_options {
    std::string input;
    input_kind kind = input_kind::pipe;
    // When not empty, the path that becomes standard input instead of
    // `input` in a stream of `kind`.
    std::string input_path;
    std::vector<std::string> arguments;
    // Extra environment entries, NAME=VALUE.
    std::vector<std::string> environment;
    // Standard output goes to this path instead of a file the harness reads.
    std::string output_path;
    bool error_to_output = false;
    // Standard error goes to this path instead of a pipe the harness reads.
    std::string error_path;
    // Signals the program starts with blocked, as a parent may leave them:
    // the mask survives exec.
    std::vector<int> blocked_signals;
    // Signals the program starts with ignored, as a parent may leave them:
    // an ignored signal stays ignored across exec.
    std::vector<int> ignored_signals;
    // Largest file the program may write, so that a write past it is refused.
    rlim_t file_size_limit = RLIM_INFINITY;
    // The harness ignores SIGXFSZ for the program, as a launcher may need;
    // false leaves the default action, to show what the program does itself.
    bool ignore_file_size_signal = true;
    // Further limits, as (resource, limit) pairs for setrlimit.  Core dumps
    // are always off.
    std::vector<std::pair<int, rlim_t>> limits;
    // Called with the program's process id once it has started; standard
    // input, when it is a pipe, stays open until this returns.
    std::function<void(pid_t)> while_running;
    // When not zero, how long the program may run once `while_running` has
    // returned: past it, the harness ends it by SIGKILL, so a program that
    // hangs fails its test instead of stopping the suite.
    std::chrono::milliseconds time_limit{0};
};

struct run_result {
    std::string output;
    // Under qemu-user, less the line in which qemu itself tells of a signal
    // that ended the program.
    std::string error;
    int exit_status = -1; // -1 when a signal ended the program
    int signal = 0;
    // With a regular file as standard input: what the program left unread,
    // from where it left the file's offset.
    std::string unread_input;
    // The child's peak resident set in KiB, from wait4.  It counts from the
    // fork, so the pages of the test process that the child shared until
    // its exec count too.
    long peak_rss_kib = 0;
};

// A program under test is run as the command: the words of
// SORTED_LIST_LAUNCHER, if set (such as "wine" for the Windows build), or
// else of the file that SORTED_LIST_LAUNCHER_FILE names (a cross build's
// `launcher`, its emulator's command), then
// the program's path: the environment variable `variable` when set, else
// `built`, the program of this build.
std::vector<std::string> program_command(const char* variable, const char* built);

// sorted-list itself: SORTED_LIST_PROGRAM, or the one built with the tests.
const std::vector<std::string>& program_command();

// How the program under test is started, told by the first word of
// SORTED_LIST_LAUNCHER:
// - none: directly;
// - own_loader (ld-*.so*): through the program's own dynamic loader, as a
//   32-bit x86 program runs on this machine, in the same process;
// - qemu_user (qemu-*): inside qemu-user, which passes the program the
//   entries of QEMU_SET_ENV and counts its own memory in the process's;
// - other (wine, say): inside a program that keeps its own environment.
enum class launcher_kind { none, own_loader, qemu_user, other };
launcher_kind launcher();

// Whether the program runs inside another program, an emulator or wine:
// the process that the tests start, limit, signal and measure is then that
// program's.
bool emulated();

// The bytes that end each line the program writes: LF, or CR LF when
// SORTED_LIST_LINE_END is "crlf", for a platform whose text mode writes
// every LF that way.
const std::string& line_end();

// Whether the program, like the tests, was built with AddressSanitizer,
// whose own heap and shadow memory rule some tests out.
bool built_with_address_sanitizer();

// Whether the program was built for coverage (the coverage preset), whose
// profiler writes its counts through the heap as the program exits.
bool built_for_coverage();

// Why a heap preloaded into the program (LD_PRELOAD) cannot stand in for
// its own in this run, or none when it can.
const char* why_no_preloaded_heap();

// The environment entry that preloads the refusing heap built for the
// program's platform: REFUSING_HEAP, or `built`, the one of this build.
std::string preloaded_heap(const char* built);

run_result run_program(const std::vector<std::string>& command, const run_options& options);
inline run_result run_program(const run_options& options)
{
    return run_program(program_command(), options);
}

// Runs the program `runs` times, as many at once as the machine has cores:
// run number i with the options `options_of(i)` gives; the results in the
// runs' order.
std::vector<run_result> run_program_many_times(
    std::size_t runs, const std::function<run_options(std::size_t run)>& options_of);

} // namespace testing_support
