// Passing over a run of decimal digits 16 bytes at a time with SSE2, which
// every x86-64 processor has.
#pragma once

#include "integer_literal.hpp"

#include <bit>

#include <emmintrin.h>

namespace console {

// The first position from `from` on that does not hold a decimal digit, or
// `to`; no byte at or after `to` is read.
inline const char* skip_decimal_digits(const char* from, const char* to) noexcept
{
    // Moves the digits to the bottom of the signed byte range, where one
    // signed compare picks them out: '0' to '9' become -128 to -119.
    const __m128i to_bottom = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
    const __m128i above_digits = _mm_set1_epi8(-118);
    for (; to - from >= 16; from += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        auto digits
            = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(bytes, to_bottom), above_digits)));
        if (digits != 0xFFFF)
            return from + std::countr_one(digits);
    }
    while (from != to && is_decimal_digit(static_cast<unsigned char>(*from)))
        ++from;
    return from;
}

} // namespace console
