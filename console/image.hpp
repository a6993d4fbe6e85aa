// Images of 32-bit integers, as the integer `put` writes them: decimal with
// or without a field width, or based ("16#FF#").  Each builder writes into
// the caller's buffer and returns the image's length; an image is never cut
// to its width, it grows past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace console {

// Widths run from 0 to 255, so an image never needs more room than this.
inline constexpr std::size_t image_capacity = 255;
using image_buffer = char[image_capacity];

std::size_t set_image_integer(std::int32_t item, image_buffer& image) noexcept;
// The based image with no blanks in front ("-16#FF#").
std::size_t set_image_based_digits(std::int32_t item, int base, image_buffer& image) noexcept;

// Puts blanks in front of the `length` characters at the start of `image`
// until it is `width` long, and returns the new length.  Inline, so that the
// copies are compiled where the buffer is declared: only there does the
// fortified C library see its size and check them against it.
inline std::size_t pad_to_width(image_buffer& image, std::size_t length, int width) noexcept
{
    auto wanted = static_cast<std::size_t>(width);
    if (length >= wanted)
        return length;
    std::memmove(image + (wanted - length), image, length);
    std::memset(image, ' ', wanted - length);
    return wanted;
}

inline std::size_t set_image_width_integer(std::int32_t item, int width, image_buffer& image) noexcept
{
    // The sign stays directly in front of the digits, so the decimal image is
    // the plain one, right-justified.
    return pad_to_width(image, set_image_integer(item, image), width);
}

inline std::size_t set_image_based_integer(std::int32_t item, int width, int base, image_buffer& image) noexcept
{
    return pad_to_width(image, set_image_based_digits(item, base, image), width);
}

} // namespace console
