// The text channels over the process's standard streams: the channel record
// with its counters and its read-ahead, the three standard channels, the
// current links used by the operations without a channel argument, and
// their set-up.  Closing channels is closing.hpp's.
#pragma once

#include "window.hpp"

#include <cstddef>
#include <cstdio>
#include <limits>

namespace console {

enum class file_mode { in_file, out_file };

struct text_channel {
    std::FILE* stream = nullptr;
    file_mode mode = file_mode::in_file;
    bool is_regular_file = false;
    int page = 1;
    int line = 1;
    int col = 1;
    int line_length = 0;
    int page_length = 0;

    // An input channel's read-ahead, the only look-ahead of its input.
    input_window window;
    // Link on `open_files`.
    text_channel* next_open = nullptr;
};

// Adds to a counter, which stops at the largest count instead of wrapping:
// a line longer than that is still read, only no longer counted.
inline void advance(int& counter, std::size_t by) noexcept
{
    constexpr int largest = std::numeric_limits<int>::max();
    counter = by >= static_cast<std::size_t>(largest - counter) ? largest : counter + static_cast<int>(by);
}

// The same for one step, which every character read or written takes.
inline void advance(int& counter) noexcept
{
    if (counter != std::numeric_limits<int>::max()) [[likely]]
        ++counter;
}

extern text_channel standard_input;
extern text_channel standard_output;
extern text_channel standard_error;

extern text_channel* current_input;
extern text_channel* current_output;
extern text_channel* current_error;

// The open channels, the most recently opened first.
extern text_channel* open_files;

inline constexpr int default_width = 11;
inline constexpr int default_base = 10;

// Called once before anything is read or written: standard output and
// standard error become unbuffered, so every write has left the process
// when it returns.
void set_up_standard_channels() noexcept;

// Gives `channel` its initial state over `stream`: counters at 1, nothing
// read yet, `is_regular_file` as the stream's descriptor says.  It is not
// put on `open_files`; the set-up uses it for the three standard channels.
void init_channel(text_channel& channel, std::FILE* stream, file_mode mode) noexcept;

// The channel behind a current link; status_error when it is none.  Every
// read and write goes through it, so only the failure is out of line.
[[noreturn]] void reject_missing_channel();

inline text_channel& channel_of(text_channel* link)
{
    if (link == nullptr) [[unlikely]]
        reject_missing_channel();
    return *link;
}

// The read check on a channel: mode_error when it is written.
[[noreturn]] void reject_written_channel();

inline void check_read(const text_channel& channel)
{
    if (channel.mode == file_mode::out_file) [[unlikely]]
        reject_written_channel();
}

// Every write then leaves the process before it returns.
void make_unbuffered(text_channel& channel) noexcept;

} // namespace console
