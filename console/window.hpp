// The window of an input channel: what its stream has read ahead and the
// channel has not consumed, the only place where the next input character
// lives.  Its functions alone move it; the stream is asked for more only
// by refill, and told what was not consumed only by give_back.  A carriage
// return directly followed by a line feed reads as that line feed; every
// other CR is an ordinary character.
#pragma once

#include <cassert>
#include <cstdio>
#include <string_view>

namespace console {

inline constexpr int end_of_input = -1;

class input_window {
public:
    // The next byte, not consumed, a CR as itself: 0 to 255, or
    // end_of_input.  device_error on a read error.
    int peek_byte(std::FILE* stream)
    {
        if (carriage_return_) [[unlikely]]
            return '\r';
        if (next_ == end_ && !refill(stream)) [[unlikely]]
            return end_of_input;
        return static_cast<unsigned char>(*next_);
    }

    // The next character, not consumed: as peek_byte, but a CR LF pair
    // reads as '\n', and its CR, no character of its own, is passed here.
    int peek(std::FILE* stream)
    {
        const int code = peek_byte(stream);
        return code == '\r' ? fold_carriage_return(stream) : code;
    }

    // Consumes the character that peek_byte or peek gave.
    void pass() noexcept
    {
        if (carriage_return_)
            carriage_return_ = false;
        else
            ++next_;
    }

    // Consumes and returns the next character, as peek gives it.
    int take(std::FILE* stream)
    {
        const int code = peek(stream);
        if (code != end_of_input)
            pass();
        return code;
    }

    // The bytes of the window from the next on, for a loop over a run of
    // them; empty when they are used up.  A CR held in front of them comes
    // first, so a caller looks at the next byte before it asks for them.
    std::string_view shown() const noexcept
    {
        assert(!carriage_return_);
        return {next_, static_cast<std::size_t>(end_ - next_)};
    }

    // Consumes `count` bytes of those shown.
    void pass(std::size_t count) noexcept
    {
        assert(!carriage_return_ && count <= static_cast<std::size_t>(end_ - next_));
        next_ += count;
    }

    // Tells the stream how far its read-ahead was consumed and takes the
    // next: false at end of input, device_error on a read error.  Only
    // when the window is used up.
    bool refill(std::FILE* stream);

    // Gives the stream back what was read ahead and not consumed, so that
    // whoever reads it next (a later reader of a shared file) starts right
    // after what the channel consumed.  Closing an input channel does it.
    void give_back(std::FILE* stream) noexcept;

private:
    // At a CR under the cursor: '\n' when a line feed follows it, the CR
    // then passed; otherwise '\r', the CR left unconsumed.
    int fold_carriage_return(std::FILE* stream);

    // The stream's read-ahead not consumed yet, both null before the first
    // read; on a C library that shows no read-ahead, the one byte `byte_`.
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    // A CR that ended an earlier window, not consumed, not followed by a
    // line feed: the next byte, in front of the window.
    bool carriage_return_ = false;
    char byte_ = 0;
};

} // namespace console
