// Images of 32-bit integers, as the integer `put` writes them: decimal with
// or without a field width, or based ("16#FF#").  Each builder writes into
// the caller's buffer and returns the image's length; an image is never cut
// to its width, it grows past it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

// Widths run from 0 to 255, so an image never needs more room than this.
inline constexpr std::size_t image_capacity = 255;
using image_buffer = char[image_capacity];

std::size_t set_image_integer(std::int32_t item, image_buffer& image) noexcept;
// The decimal image right-justified in `width` columns, or the plain one when
// it is that long already.
std::size_t set_image_width_integer(std::int32_t item, int width, image_buffer& image) noexcept;
// The based image ("-16#FF#"), right-justified in `width` columns likewise.
std::size_t set_image_based_integer(std::int32_t item, int width, int base, image_buffer& image) noexcept;

} // namespace console
