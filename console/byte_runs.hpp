// Passing over runs of bytes in memory (an internal header of the console
// layer and its tests): of one byte, of CR LF pairs and of decimal digits,
// eight bytes at a time through a 64-bit word where the run is long, the
// same on every processor whatever its byte order.  No byte at or after the
// end given is read.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace console {

namespace byte_runs {

inline constexpr std::size_t word_size = sizeof(std::uint64_t);

inline std::uint64_t word_at(const char* at) noexcept
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, word_size);
    return word;
}

// The word whose eight bytes are `bytes`, in memory order.
constexpr std::uint64_t word_of(std::array<char, word_size> bytes) noexcept
{
    return std::bit_cast<std::uint64_t>(bytes);
}

inline constexpr std::uint64_t low_bits = 0x0101'0101'0101'0101;
inline constexpr std::uint64_t high_bits = 0x8080'8080'8080'8080;

// A word whose high bits are all clear when all eight bytes of `word` are
// decimal digits: a byte below '0' takes its high bit from the subtraction,
// one above '9' from the addition.  The first byte (in significance) that is
// not a digit borrows and carries nothing from the bytes below it, which are
// digits, so it always shows.
constexpr std::uint64_t not_digit_flags(std::uint64_t word) noexcept
{
    return (word - low_bits * '0') | (word + low_bits * (0x80 - '9' - 1));
}

} // namespace byte_runs

// The first position from `from` on that does not hold `byte`, or `to`.
inline const char* pass_run_of(const char* from, const char* to, char byte) noexcept
{
    // Most runs before a literal are one byte long.
    if (from == to || *from != byte)
        return from;
    if (++from == to || *from != byte)
        return from;
    const std::uint64_t same = byte_runs::low_bits * static_cast<unsigned char>(byte);
    while (static_cast<std::size_t>(to - from) >= byte_runs::word_size && byte_runs::word_at(from) == same)
        from += byte_runs::word_size;
    while (from != to && *from == byte)
        ++from;
    return from;
}

// The first position from `from` on that does not start a CR LF pair wholly
// before `to`.
inline const char* pass_crlf_pairs(const char* from, const char* to) noexcept
{
    constexpr std::uint64_t pairs = byte_runs::word_of({'\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n'});
    while (static_cast<std::size_t>(to - from) >= byte_runs::word_size && byte_runs::word_at(from) == pairs)
        from += byte_runs::word_size;
    while (to - from >= 2 && from[0] == '\r' && from[1] == '\n')
        from += 2;
    return from;
}

// A word whose high bits are all clear when none of the bytes of `word` is
// the byte that `pattern` holds eight times: a byte of their xor is 0 only
// there, and a zero byte takes its high bit from the subtraction.  The
// first such byte (in significance) borrows nothing from the bytes below
// it, so it always shows.
constexpr std::uint64_t same_byte_flags(std::uint64_t word, std::uint64_t pattern) noexcept
{
    const std::uint64_t differences = word ^ pattern;
    return (differences - byte_runs::low_bits) & ~differences;
}

// The first position from `from` on that holds `byte`, or `to`: two words a
// turn while none of their bytes is `byte`, then a byte at a time.
inline const char* find_byte(const char* from, const char* to, char byte) noexcept
{
    using byte_runs::word_at;
    using byte_runs::word_size;
    const std::uint64_t pattern = byte_runs::low_bits * static_cast<unsigned char>(byte);
    constexpr std::size_t block = 2 * word_size;
    if (static_cast<std::size_t>(to - from) >= block) {
        const char* const last = to - block;
        while (from <= last
            && ((same_byte_flags(word_at(from), pattern) | same_byte_flags(word_at(from + word_size), pattern))
                   & byte_runs::high_bits)
                == 0)
            from += block;
    }
    while (from != to && *from != byte)
        ++from;
    return from;
}

// The first position from `from` on that does not hold a decimal digit, or
// `to`: 32 bytes a turn while they are all digits, then a word, then a byte
// at a time.
inline const char* pass_decimal_digits(const char* from, const char* to) noexcept
{
    using byte_runs::high_bits;
    using byte_runs::not_digit_flags;
    using byte_runs::word_at;
    using byte_runs::word_size;
    constexpr std::size_t block = 4 * word_size;
    if (static_cast<std::size_t>(to - from) >= block) {
        const char* const last = to - block;
        while (from <= last
            && ((not_digit_flags(word_at(from)) | not_digit_flags(word_at(from + word_size))
                    | not_digit_flags(word_at(from + 2 * word_size)) | not_digit_flags(word_at(from + 3 * word_size)))
                   & high_bits)
                == 0)
            from += block;
    }
    while (static_cast<std::size_t>(to - from) >= word_size && (not_digit_flags(word_at(from)) & high_bits) == 0)
        from += word_size;
    while (from != to && static_cast<unsigned>(static_cast<unsigned char>(*from) - '0') < 10)
        ++from;
    return from;
}

} // namespace console
