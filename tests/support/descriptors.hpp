// The system-level helpers the test harnesses share: failing a test's set-up
// with the system's reason, writing every byte, reading what a pipe or a
// terminal delivers as it comes, and an unnamed temporary file.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// Throws std::runtime_error "WHAT: " and the text of errno.
[[noreturn]] void fail_with_errno(const char* what);

// Writes all of `bytes`, again after an interrupted write; false when the
// descriptor refuses the rest (errno tells why), as a pipe whose reader has
// gone does.
bool write_all(int descriptor, std::string_view bytes);

// One wait before a read: how long to poll, and whether a poll that finds
// nothing ends the reading (otherwise the next wait is asked for).
struct wait_turn {
    std::chrono::milliseconds span;
    bool last;
};

// What `descriptor` delivers, read as it comes, until its end (for a
// pseudo-terminal, the EIO after its other side has closed), until `wanted`
// bytes have come, until a poll of a last turn finds nothing, or until a
// turn has no time left.  `next_wait` is asked before every poll.
std::string read_as_it_comes(int descriptor, std::size_t wanted, const std::function<wait_turn()>& next_wait);

// A new temporary file without a name, open for reading and writing and
// closed on exec.
int temporary_file();

} // namespace testing_support
