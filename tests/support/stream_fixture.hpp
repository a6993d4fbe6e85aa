// Real streams for the console tests: a channel over a regular file or a
// pipe (with the stream's own buffer or one of a chosen size), a file whose
// written bytes the test reads back, or a device that refuses every write.
// Each channel is made with console::init_channel, so it is never on the
// list of open channels and no shutdown can touch it; the stream is closed
// when the fixture goes.
#pragma once

#include "console/channels.hpp"
#include "console/failures.hpp"
#include "support/check_sites.hpp"
#include "support/vocabulary.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A channel over `stream`; a `buffer_size` other than 0 gives the stream a
// buffer of that many bytes (setvbuf), so that each read of the file or the
// pipe takes at most that many and the channel's window ends every
// `buffer_size` bytes.
class channel_over_stream {
public:
    channel_over_stream(std::FILE* stream, console::file_mode mode, std::size_t buffer_size = 0);
    ~channel_over_stream();
    channel_over_stream(const channel_over_stream&) = delete;
    channel_over_stream& operator=(const channel_over_stream&) = delete;

    console::text_channel channel;

private:
    // Outlives the stream, which is closed before the members go.
    std::vector<char> buffer_;
};

// `bytes` in a regular file behind a read-only stream, or in a pipe whose write end
// was closed after them; the channel reads from the start.  `mode` is there
// so that a test can make a channel that wrongly claims to be written.
channel_over_stream input_holding(
    input_kind kind, std::string_view bytes, console::file_mode mode = console::file_mode::in_file);

// The sizes of stream buffer that the reading tests run over: so small that
// the window's edge falls inside every kind of literal and between the two
// bytes of a CR LF pair, and the usual 4 KiB.
inline constexpr std::array<std::size_t, 5> every_buffer_size = {1, 2, 3, 7, 4096};

// The same over a stream buffer of `buffer_size` bytes.
channel_over_stream input_holding(input_kind kind, std::string_view bytes, std::size_t buffer_size);

// A directory opened for reading: the stream opens, and every read fails.
channel_over_stream unreadable_input();

// A pipe whose write end stays open and whose read end never waits: a read
// that finds no byte yet fails at once (device_error) instead of blocking,
// which shows that an operation did not try to read past what had arrived.
class open_pipe {
public:
    open_pipe();
    ~open_pipe();
    open_pipe(const open_pipe&) = delete;
    open_pipe& operator=(const open_pipe&) = delete;

    void send(std::string_view bytes);

    console::text_channel channel;

private:
    int write_end_ = -1;
};

// A temporary file written through the channel; `written` returns every byte
// that reached the file so far.
class output_file {
public:
    explicit output_file(console::file_mode mode = console::file_mode::out_file);
    ~output_file();
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;

    std::string written() const;

    console::text_channel channel;
};

// /dev/full, unbuffered, so that the refusal shows at the write itself.
channel_over_stream refusing_output();

// Everything not yet read through the channel, read through the window's take:
// with every CR LF as one LF.
std::string rest_of(console::text_channel& channel);

// Whether `action` raises a failure of kind `expected` whose message is the
// location of a check of that kind.
template <class Action>
testing::AssertionResult raises(console::failure_kind expected, Action&& action)
{
    try {
        action();
    } catch (const console::failure& raised) {
        if (raised.kind() != expected)
            return testing::AssertionFailure() << "raised " << console::printed_name(raised.kind()) << " instead of "
                                               << console::printed_name(expected);
        return names_a_check_of(raised.message(), console::printed_name(expected));
    }
    return testing::AssertionFailure() << "nothing raised; expected " << console::printed_name(expected);
}

// Keeps the current links and the list of open channels as a test found them.
class saved_channel_state {
public:
    saved_channel_state();
    ~saved_channel_state();
    saved_channel_state(const saved_channel_state&) = delete;
    saved_channel_state& operator=(const saved_channel_state&) = delete;

private:
    console::text_channel* input_;
    console::text_channel* output_;
    console::text_channel* error_;
    console::text_channel* open_files_;
};

} // namespace testing_support
