// Passing over a run of decimal digits, one byte at a time, on processors
// for which the program has no vector form.
#pragma once

#include "integer_literal.hpp"

namespace console {

// The first position from `from` on that does not hold a decimal digit, or
// `to`; no byte at or after `to` is read.
inline const char* skip_decimal_digits(const char* from, const char* to) noexcept
{
    while (from != to && is_decimal_digit(static_cast<unsigned char>(*from)))
        ++from;
    return from;
}

} // namespace console
