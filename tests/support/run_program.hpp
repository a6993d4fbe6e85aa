// Runs a program as a user would, with standard input as a pipe or a
// regular file, and returns the exact bytes it wrote on standard output and
// standard error and how it ended.
#pragma once

#include <string>
#include <sys/resource.h>
#include <vector>

namespace testing_support {

enum class input_kind { pipe, regular_file, path };

struct run_options {
    std::string input;
    input_kind kind = input_kind::pipe;
    // With input_kind::path, `input` is the path that becomes standard input.
    std::vector<std::string> arguments;
    // Extra environment entries, NAME=VALUE.
    std::vector<std::string> environment;
    // Standard output goes to this path instead of a file the harness reads.
    std::string output_path;
    bool error_to_output = false;
    // Largest file the program may write (SIGXFSZ ignored), so that a write
    // past it is refused.
    rlim_t file_size_limit = RLIM_INFINITY;
};

struct run_result {
    std::string output;
    std::string error;
    int exit_status = -1; // -1 when a signal ended the program
    int signal = 0;
    // The child's peak resident set in KiB, from wait4.  It counts from the
    // fork, so the pages of the test process that the child shared until
    // its exec count too.
    long peak_rss_kib = 0;
};

// The program under test: the built sorted-list.
const std::string& program_path();

// Whether the program, like the tests, was built with AddressSanitizer,
// whose own heap and shadow memory rule some tests out.
bool built_with_address_sanitizer();

run_result run_program(const std::string& program, const run_options& options);
inline run_result run_program(const run_options& options)
{
    return run_program(program_path(), options);
}

} // namespace testing_support
