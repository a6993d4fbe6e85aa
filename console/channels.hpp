// The text channels over the process's standard streams: the channel record
// with its column, line and page counters, the three standard channels, the
// current links used by the operations without a channel argument, and the
// set-up and closing of the channels.  A standard stream is never closed at
// the platform level; closing a channel only ends its partly written line.
#pragma once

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

    // The reader's one character of push-back.  It lives here, not in the
    // stream, because the stream's own push-back may already hold the byte
    // read after a carriage return (see input.cpp).
    int pushed_back = no_pushed_back;
    // Link on `open_files`.
    text_channel* next_open = nullptr;

    static constexpr int no_pushed_back = -2;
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

// Gives `channel` its initial state over `stream`: counters at 1, no code
// held, `is_regular_file` as the stream's descriptor says, and not a system
// file.  It is not put on `open_files`.  The set-up uses it for the three
// standard channels, which it then marks as system files.
void init_channel(text_channel& channel, std::FILE* stream, file_mode mode) noexcept;

// Ends a partly written line: on an output channel whose `col` is not 1,
// one new_line; nothing on an input channel or at the start of a line.
// status_error when the link is none; a refused line end is device_error.
void terminate_line(text_channel* channel);

// Closes a channel: clears every current link that points to it, ends its
// partly written line (terminate_line), hands a code that an input channel
// holds back to its stream, and takes it off `open_files`.  A system file's
// stream stays open.  If ending the line fails, the channel stays on
// `open_files` and the failure passes on.
void close(text_channel* channel);

// Closes every channel on `open_files`, from the front: the most recently
// opened first, so after the set-up standard error, standard output, then
// standard input.  A failure ends it: the channel whose close failed and
// every one after it stay on `open_files`.
void close_all_channels();

// The channel behind a current link; status_error when it is none.  Every
// read and write goes through it, so only the failure is out of line.
[[noreturn]] void reject_missing_channel();

inline text_channel& channel_of(text_channel* link)
{
    if (link == nullptr) [[unlikely]]
        reject_missing_channel();
    return *link;
}

// Every write then leaves the process before it returns.
void make_unbuffered(text_channel& channel) noexcept;

} // namespace console
