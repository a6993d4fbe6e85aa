// The steps of the integer get (an internal header of the console layer and
// its tests): load_integer collects the characters of one literal into a
// lexeme, scan_integer evaluates them, and the get requires that the scan
// used every one of them.
#pragma once

#include "channels.hpp"
#include "failures.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

struct lexeme {
    static constexpr std::size_t capacity = 255;
    char text[capacity];
    std::size_t stop = 0;
    // More characters were loaded than `text` holds.
    bool overlong = false;

    std::string_view loaded() const noexcept { return {text, stop}; }
};

inline bool is_decimal_digit(int code) noexcept
{
    return static_cast<unsigned>(code - '0') < 10;
}

// What digit_value gives a code that is no digit of any base up to 16.
inline constexpr int not_a_digit = 16;

// 0 to 15 for the digits 0-9, A-F and a-f; not_a_digit for any other code.
inline int digit_value(int code) noexcept
{
    if (is_decimal_digit(code))
        return code - '0';
    // Setting bit 5 folds A-F onto a-f and leaves every other code outside them.
    if (unsigned letter = static_cast<unsigned>(code | 0x20) - 'a'; letter < 6)
        return static_cast<int>(letter) + 10;
    return not_a_digit;
}

// Passes over what comes before a literal, then stores the characters that
// can belong to one; the character after them stays unread.  Reads in place
// from what the stream has read ahead, where the platform shows it.
void load_integer(text_channel& channel, lexeme& literal);
// The same rules over the byte reader alone, one byte a call: what
// load_integer does where the stream shows no read-ahead, kept callable so
// that the two can be held side by side.
void load_integer_byte_by_byte(text_channel& channel, lexeme& literal);

// Small enough to come back in registers.  A valid outcome leaves `where`
// empty: nothing is noted for it.
struct scan_outcome {
    bool valid = false;
    // Just after the last loaded character that the scan used.
    std::uint16_t position = 0;
    std::int32_t value = 0;
    // The check that rejected the literal, when it is not valid.
    check_location where;
};

// Evaluates loaded characters; a pure function of its argument.
scan_outcome scan_integer(std::string_view loaded) noexcept;

// The steps of the get after loading: an overlong literal is refused, any
// other is scanned, and every loaded character must have been used.
scan_outcome evaluate(const lexeme& literal) noexcept;

} // namespace console
