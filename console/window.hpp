// The window of an input channel: what its stream has read ahead and the
// channel has not consumed, the one place where the next input character
// lives, moved by these functions alone.  Only refill asks the stream for
// more.  A CR directly followed by an LF reads as that LF, unless the
// stream has read each such pair as LF already (text mode); every other CR
// is an ordinary character.
#pragma once

#include <cassert>
#include <cstdio>
#include <string_view>

namespace console {

inline constexpr int end_of_input = -1;

class input_window {
public:
    // The next byte, not consumed, a CR as itself: 0 to 255 or end_of_input.
    int peek_byte(std::FILE* stream)
    {
        if (carriage_return_) [[unlikely]]
            return '\r';
        if (next_ == end_ && !refill(stream)) [[unlikely]]
            return end_of_input;
        return static_cast<unsigned char>(*next_);
    }

    // As peek_byte, but a CR LF pair reads as '\n', its CR passed here.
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

    // The bytes from the next on, for a loop over a run of them.  A held CR
    // comes before them: a caller looks at the next byte first.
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

    // Passes the run of line ends from the next byte on, each LF and each CR
    // LF pair that the window folds; how many.
    std::size_t pass_line_ends() noexcept;

    // Gives the stream back what was read ahead and not consumed, so that
    // whoever reads it next starts right after what the channel consumed.
    void give_back(std::FILE* stream) noexcept;

private:
    // When the window is used up: tells the stream so and takes its next
    // read-ahead; false at end of input, device_error on a read error.
    bool refill(std::FILE* stream);

    // At a CR: '\n' when an LF follows it, the CR then passed; else '\r'.
    int fold_carriage_return(std::FILE* stream);

    // Whether the bytes shown from `at` begin with a CR LF pair that the
    // window folds.
    bool pair_at(const char* at) const noexcept;

    // The stream's read-ahead not consumed yet (null before the first read),
    // or `byte_` where the C library shows no read-ahead.
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    // A CR that ended an earlier window, not followed by an LF and not
    // consumed: the next byte, before the window.
    bool carriage_return_ = false;
    char byte_ = 0;
};

} // namespace console
