// The byte operations of the console on a stream of any POSIX C library,
// without taking the stream's lock for every byte where POSIX allows it: the
// program has one thread.  Such a stream does not show what it has read
// ahead, so the readers take every byte through read_byte.
#pragma once

#include <cstdio>
#include <string_view>

namespace console {

inline int read_byte(std::FILE* stream) noexcept
{
    return ::getc_unlocked(stream);
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return std::ferror(stream) != 0;
}

// Nothing is shown, so a reader's next byte always comes from read_byte.
inline std::string_view read_ahead(std::FILE*) noexcept
{
    return {};
}

inline void advance_to(std::FILE*, const char*) noexcept {}

// EOF when the stream refuses the byte.
inline int write_byte(std::FILE* stream, char byte) noexcept
{
    return ::putc_unlocked(static_cast<unsigned char>(byte), stream);
}

// Whether the stream took the whole block.
inline bool write_block(std::FILE* stream, std::string_view bytes) noexcept
{
    return std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
}

} // namespace console
