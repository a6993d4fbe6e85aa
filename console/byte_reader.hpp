// The byte reader under the reading operations (an internal header of the
// console layer and its tests): one code at a time from a channel's stream,
// with the channel's own push-back of one code, and the checks that a read
// makes first.  A carriage return directly followed by a line feed reads as
// the line feed alone, whatever the platform does, so files with CR LF line
// ends read like any other; every other CR is an ordinary character.
#pragma once

#include "channels.hpp"

// The platform's stream file, console/platform/LIBRARY/platform_stream.hpp:
// read_byte and read_failed, and the read-ahead (read_ahead, advance_to).
#include "platform_stream.hpp"

namespace console {

inline constexpr int end_of_input = -1;

// The rare cases of translate, kept out of line.
int translate_slow(text_channel& channel, int byte);

// `byte` as the stream delivered it (read_byte), for a caller that took it
// from the stream itself: a carriage return may become a line feed, the
// stream's EOF becomes end_of_input or a device_error.
inline int translate(text_channel& channel, int byte)
{
    if (byte != '\r' && byte != EOF) [[likely]]
        return byte;
    return translate_slow(channel, byte);
}

// The next code, 0 to 255, or end_of_input; device_error on a read error.
// A code that the channel holds (console::ungetc) comes first.
inline int getc(text_channel& channel)
{
    // A held code was translated when it was first read.
    if (int code = channel.pushed_back; code != text_channel::no_pushed_back) {
        channel.pushed_back = text_channel::no_pushed_back;
        return code;
    }
    return translate(channel, read_byte(channel.stream));
}

// The channel's push-back, not the stream's (std::ungetc): the channel holds
// one code, which the next console::getc returns.  end_of_input is ignored.
// The stream's own push-back stays free for the byte read after a carriage
// return.
inline void ungetc(int code, text_channel& channel) noexcept
{
    if (code != end_of_input)
        channel.pushed_back = code;
}

// Hands a code that the channel holds back to its stream (std::ungetc), so
// that whoever reads the stream next (a later reader of a shared file) starts
// right after what this channel consumed.  Closing an input channel does it.
void return_held_code(text_channel& channel) noexcept;

// Forgets a code that the channel holds, for a caller that has moved the
// stream's position under the channel (a rewind), after which the code no
// longer comes next.
inline void drop_held_code(text_channel& channel) noexcept
{
    channel.pushed_back = text_channel::no_pushed_back;
}

// Counts a line terminator or, on a regular file, a page mark, as the
// character get passes over them; false for any other code.
inline bool pass_line_mark(text_channel& channel, int code) noexcept
{
    if (code == '\n') {
        channel.col = 1;
        advance(channel.line);
        return true;
    }
    if (code == '\f' && channel.is_regular_file) {
        channel.line = 1;
        advance(channel.page);
        return true;
    }
    return false;
}

// Whether a reader reads in place from the bytes that the stream has read
// ahead (read_ahead, advance_to), or takes every byte through read_byte.
enum class reading { in_place, byte_by_byte };

// skip_line on an open input channel, every byte through read_byte: what
// skip_line does where the stream shows no read-ahead, kept callable so that
// the two can be held side by side.
void skip_line_byte_by_byte(text_channel& channel, int spacing);

[[noreturn]] void reject_written_channel();

// status_error when the link is none, mode_error when the channel is written.
inline text_channel& check_read(text_channel* channel)
{
    text_channel& open = channel_of(channel);
    if (open.mode == file_mode::out_file) [[unlikely]]
        reject_written_channel();
    return open;
}

} // namespace console
