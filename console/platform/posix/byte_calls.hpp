// A POSIX C library's calls for console/platform/bytes/, unlocked where
// POSIX allows (one thread).  Its streams give each byte as the file holds
// it: a CR LF pair arrives as both.
#pragma once

#include <cstdio>

namespace console {

inline constexpr bool stream_folds_crlf = false;

inline int get_byte(std::FILE* stream) noexcept
{
    return ::getc_unlocked(stream);
}

inline int unget_byte(int code, std::FILE* stream) noexcept
{
    return std::ungetc(code, stream);
}

inline int put_byte(int code, std::FILE* stream) noexcept
{
    return ::putc_unlocked(code, stream);
}

// How many blocks of `size` bytes the stream took: 1 or 0.
inline std::size_t write_bytes(const char* bytes, std::size_t size, std::FILE* stream) noexcept
{
    return std::fwrite(bytes, size, 1, stream);
}

// Steps the stream's position back over `count` bytes, and fflush sets the
// file's offset there (POSIX), for a process that reads the file next, which
// exit does for no unbuffered stream; false where the stream cannot seek.
inline bool step_back(std::FILE* stream, long count) noexcept
{
    if (std::fseek(stream, -count, SEEK_CUR) != 0)
        return false;
    (void)std::fflush(stream);
    return true;
}

// A stream that can seek was stepped back and flushed above; one that
// cannot has no offset to set.
inline void settle_offset(std::FILE*) noexcept {}

} // namespace console
