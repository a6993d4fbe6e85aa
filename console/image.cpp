#include "image.hpp"

#include <charconv>
#include <cstring>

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

// Puts blanks in front of the `length` characters at the start of `image`
// until it is `width` long, and returns the new length.
std::size_t pad_to_width(image_buffer& image, std::size_t length, int width) noexcept
{
    auto wanted = static_cast<std::size_t>(width);
    if (length >= wanted)
        return length;
    std::memmove(image + (wanted - length), image, length);
    std::memset(image, ' ', wanted - length);
    return wanted;
}

// The based image with no blanks in front.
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

} // namespace

std::size_t set_image_integer(std::int32_t item, image_buffer& image) noexcept
{
    return static_cast<std::size_t>(std::to_chars(image, image + image_capacity, item).ptr - image);
}

std::size_t set_image_width_integer(std::int32_t item, int width, image_buffer& image) noexcept
{
    // The sign stays directly in front of the digits, so the decimal image is
    // the plain one, right-justified.
    return pad_to_width(image, set_image_integer(item, image), width);
}

std::size_t set_image_based_integer(std::int32_t item, int width, int base, image_buffer& image) noexcept
{
    return pad_to_width(image, set_image_based_digits(item, base, image), width);
}

} // namespace console
