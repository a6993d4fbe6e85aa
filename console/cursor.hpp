// The cursor of an input channel (an internal header of the console layer
// and its tests): the channel's window over what its stream has read ahead
// (`next` to `end` in the channel record), the inline steps that look at the
// next byte and take the next character, the one function that asks the
// stream for more (refill), the one place where a carriage return directly
// followed by a line feed becomes that line feed (fold_carriage_return), and
// the one place where what was read ahead and not consumed goes back to the
// stream (give_back_read_ahead).  Every other CR is an ordinary character,
// so files with CR LF line ends read like any other.
#pragma once

#include "channels.hpp"

namespace console {

inline constexpr int end_of_input = -1;

// Tells the stream how far its window was read, lets it read more and takes
// the new window; false at end of input, device_error on a read error.  The
// only read of the stream, out of line; called only when the window is used
// up.
bool refill(text_channel& channel);

// The next byte as the stream has it, not consumed, with no CR LF folded: 0
// to 255, or end_of_input.  Not for a channel that holds a carriage return
// (`carriage_return`), which comes first.
inline int peek_byte(text_channel& channel)
{
    if (channel.next == channel.end && !refill(channel)) [[unlikely]]
        return end_of_input;
    return static_cast<unsigned char>(*channel.next);
}

// At a carriage return under the cursor (`*next` is one, and no other is
// held): when a line feed follows it, consumes both and returns '\n';
// otherwise returns '\r' and leaves the CR unconsumed, at `next` or, when it
// ended the window, held in `carriage_return`.
int fold_carriage_return(text_channel& channel);

// The rare cases of take: a carriage return, the window's edge, a held CR.
int take_slow(text_channel& channel);

// Consumes and returns the next character, 0 to 255, or end_of_input; CR
// LF reads as one '\n'.  device_error on a read error.
inline int take(text_channel& channel)
{
    if (channel.next != channel.end && *channel.next != '\r' && !channel.carriage_return) [[likely]]
        return static_cast<unsigned char>(*channel.next++);
    return take_slow(channel);
}

// Gives what the channel has read ahead and not consumed back to its stream,
// so that whoever reads the stream next (a later reader of a shared file)
// starts right after what this channel consumed; the channel's next read
// takes the stream's read-ahead afresh.  Closing an input channel does it.
void give_back_read_ahead(text_channel& channel) noexcept;

// The skip before a literal in full, out of line.
int skip_before_literal_slow(text_channel& channel);

// Passes over what comes before a literal, blanks, line ends and (on a
// regular file) page marks, counting them as the character get counts them,
// and returns the first other character, not consumed; end_error when the
// input ends first.  Inline for the common cases, where the window shows the
// literal's first character next or right after one line feed: a byte
// above the blank is never passed over.
inline int skip_before_literal(text_channel& channel)
{
    const char* const next = channel.next;
    if (channel.end - next >= 2 && !channel.carriage_return) [[likely]] {
        const auto first = static_cast<unsigned char>(next[0]);
        if (first > ' ')
            return first;
        if (const auto second = static_cast<unsigned char>(next[1]); first == '\n' && second > ' ') {
            channel.next = next + 1;
            channel.col = 1;
            advance(channel.line);
            return second;
        }
    }
    return skip_before_literal_slow(channel);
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
