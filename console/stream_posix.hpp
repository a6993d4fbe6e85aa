// The byte operations of the input side on a POSIX stream, without taking
// the stream's lock for every byte: the program has one thread.
#pragma once

#include <cstdio>

namespace console {

inline int read_byte(std::FILE* stream) noexcept
{
    return ::getc_unlocked(stream);
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return ::ferror_unlocked(stream) != 0;
}

} // namespace console
