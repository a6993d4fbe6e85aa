// The steps of the integer get (an internal header of the console layer and
// its tests): load_integer collects the characters of one literal into a
// lexeme, scan_integer evaluates them, and the get requires that the scan
// used every one of them.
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
// can belong to one; the character after them stays unread.
void load_integer(text_channel& channel, lexeme& literal);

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

} // namespace console
