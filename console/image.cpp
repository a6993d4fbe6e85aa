#include "image.hpp"

#include <charconv>

namespace console {

namespace {

std::uint32_t magnitude(std::int32_t item) noexcept
{
    // Formed in unsigned arithmetic, so -2147483648 gives 2147483648.
    auto bits = static_cast<std::uint32_t>(item);
    return item < 0 ? 0U - bits : bits;
}

// Writes the digits of `value` in `base` at `out`, upper-case letters for
// digits above 9, and returns the end.
char* put_digits(char* out, std::uint32_t value, int base) noexcept
{
    char* end = std::to_chars(out, out + 32, value, base).ptr;
    for (char* digit = out; digit != end; ++digit) {
        if (*digit >= 'a')
            *digit = static_cast<char>(*digit - 'a' + 'A');
    }
    return end;
}

} // namespace

std::size_t set_image_integer(std::int32_t item, image_buffer& image) noexcept
{
    return static_cast<std::size_t>(std::to_chars(image, image + image_capacity, item).ptr - image);
}

std::size_t set_image_based_digits(std::int32_t item, int base, image_buffer& image) noexcept
{
    char* out = image;
    if (item < 0)
        *out++ = '-';
    out = std::to_chars(out, image + image_capacity, base).ptr;
    *out++ = '#';
    out = put_digits(out, magnitude(item), base);
    *out++ = '#';
    return static_cast<std::size_t>(out - image);
}

} // namespace console
