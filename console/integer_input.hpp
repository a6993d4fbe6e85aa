// Reading one integer literal: an optional sign, decimal digits with single
// underscores between them, an optional based part between two "#" or two
// ":" (base 2 to 16, digits 0-9 and A-F in either case) and an optional
// non-negative decimal exponent, as in -7, 1_000, 16#FF#, 2#101#E3, 1e+2.
//
// `get` passes over blanks, line ends and (on a regular file) page marks,
// loads the characters that can belong to a literal with one character of
// look-ahead, and leaves the character that ended the literal unread.  It
// raises end_error when input ends before a literal starts, and data_error
// when the loaded characters do not form a literal whose value lies in the
// 32-bit range, or are more than the 255 that the buffer holds; the loaded
// characters are consumed either way.  It takes no storage from the heap.
#pragma once

#include "channels.hpp"

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string_view>

namespace console {

struct lexeme {
    static constexpr std::size_t capacity = 255;
    char text[capacity];
    std::size_t stop = 0;
    // More characters were loaded than `text` holds.
    bool overlong = false;

    // Past the capacity a character is consumed but not kept.
    void append(int code) noexcept
    {
        if (stop < capacity) [[likely]]
            text[stop++] = static_cast<char>(code);
        else
            overlong = true;
    }

    std::string_view loaded() const noexcept { return {text, stop}; }
};

inline bool is_decimal_digit(int code) noexcept
{
    return static_cast<unsigned>(code - '0') < 10;
}

// 0 to 15 for the digits 0-9, A-F and a-f; 16 for any other code.
inline int digit_value(int code) noexcept
{
    if (is_decimal_digit(code))
        return code - '0';
    // Setting bit 5 folds A-F onto a-f and leaves every other code outside them.
    if (unsigned letter = static_cast<unsigned>(code | 0x20) - 'a'; letter < 6)
        return static_cast<int>(letter) + 10;
    return 16;
}

// The first step of `get`: passes over what comes before the literal and
// loads its characters.
void load_integer(text_channel& channel, lexeme& literal);
// The same rules over the byte reader alone, one byte a call: what
// load_integer does where the stream shows no read-ahead, kept callable so
// that the two can be held side by side.
void load_integer_byte_by_byte(text_channel& channel, lexeme& literal);

struct scan_outcome {
    bool valid = false;
    std::int32_t value = 0;
    // Just after the last loaded character that the scan used.
    std::size_t position = 0;
    // The check that rejected the literal, when it is not valid.
    std::source_location where;
};

// Evaluates loaded characters; a pure function of its argument.
scan_outcome scan_integer(std::string_view loaded) noexcept;

// The steps of `get` after loading: an overlong literal is refused, any
// other is scanned, and every loaded character must have been used.
scan_outcome evaluate(const lexeme& literal) noexcept;

void get(text_channel& channel, std::int32_t& item);
void get(std::int32_t& item);

// Reads one literal as `get` does, consuming the same characters, but
// answers a literal that is not valid with an outcome that is not valid
// (`where` the check that refused it) instead of raising data_error: for a
// caller to whom a malformed entry is an ordinary answer, which then costs
// no unwinding.  end_error and the channel's failures are raised alike.
scan_outcome try_get(text_channel& channel);
scan_outcome try_get();

} // namespace console
