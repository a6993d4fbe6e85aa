// Reading characters from an input channel, with its line and page
// accounting.  A carriage return directly followed by a line feed reads as
// the line feed alone, whatever the platform does, so files with CR LF line
// ends read like any other; every other CR is an ordinary character.  On a
// regular file a form feed marks a page; elsewhere it is an ordinary
// character.
#pragma once

#include "channels.hpp"

// stream_posix.hpp or stream_windows.hpp, as the build chooses.
#include CONSOLE_STREAM_HEADER

namespace console {

inline constexpr int end_of_input = -1;

// The rare cases of translate, kept out of line.
int translate_slow(text_channel& channel, int byte);

// `byte` as getc delivers it, for a caller that took it from the stream
// itself: a carriage return may become a line feed, the stream's end of
// file becomes end_of_input or a device_error.
inline int translate(text_channel& channel, int byte)
{
    if (byte != '\r' && byte != EOF) [[likely]]
        return byte;
    return translate_slow(channel, byte);
}

// The next code, 0 to 255, or end_of_input; device_error on a read error.
inline int getc(text_channel& channel)
{
    // A pushed-back code was translated when it was first read.
    if (int code = channel.pushed_back; code != text_channel::no_pushed_back) {
        channel.pushed_back = text_channel::no_pushed_back;
        return code;
    }
    return translate(channel, read_byte(channel.stream));
}

// Pushes one code back; end_of_input is ignored.  At most one code is held.
inline void ungetc(int code, text_channel& channel) noexcept
{
    if (code != end_of_input)
        channel.pushed_back = code;
}

// Hands a code that the channel holds back to its stream, so that whoever
// reads the stream next (a later reader of a shared file) starts right after
// what this channel consumed.  Closing an input channel does it.
void return_held_code(text_channel& channel) noexcept;

[[noreturn]] void reject_written_channel();

// status_error when the link is none, mode_error when the channel is written.
inline text_channel& check_read(text_channel* channel)
{
    text_channel& open = channel_of(channel);
    if (open.mode == file_mode::out_file) [[unlikely]]
        reject_written_channel();
    return open;
}

// The next character that is neither a line terminator nor, on a regular
// file, a page mark; end_error at end of input.
void get(text_channel& channel, char& item);

// Discards input up to and including the next line terminator, `spacing`
// times; end of input ends a started line.  end_error when no input is left
// at the start of a line, constraint_error for a spacing below 1.
void skip_line(text_channel* channel, int spacing);
void skip_line(int spacing);

} // namespace console
