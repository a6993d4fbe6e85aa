// The calls for console/platform/bytes/ on a Windows C runtime whose FILE
// does not show what it has read ahead (the Universal C Runtime), without
// taking the stream's lock for every byte: the program has one thread.  The
// stream stays in text mode, so a CR LF pair arrives as LF.
#pragma once

#include <cstdio>

namespace console {

inline constexpr bool stream_folds_crlf = true;

inline int get_byte(std::FILE* stream) noexcept
{
    return _getc_nolock(stream);
}

inline int unget_byte(int code, std::FILE* stream) noexcept
{
    return _ungetc_nolock(code, stream);
}

inline int put_byte(int code, std::FILE* stream) noexcept
{
    return _fputc_nolock(code, stream);
}

// How many blocks of `size` bytes the stream took: 1 or 0.
inline std::size_t write_bytes(const char* bytes, std::size_t size, std::FILE* stream) noexcept
{
    return _fwrite_nolock(bytes, size, 1, stream);
}

// A stream in text mode cannot be moved back by a count of bytes, since its
// bytes are not the file's: what is not consumed is pushed back instead.
inline bool step_back(std::FILE*, long) noexcept
{
    return false;
}

// The runtime keeps what a stream holds when the process exits, so a seek
// to where the stream stands (text mode counted) sets the file's offset
// there, for a program that reads the file next; a pipe or a console
// refuses the seek and keeps what was pushed back for a reader in this
// process.
inline void settle_offset(std::FILE* stream) noexcept
{
    if (__int64 standing = _ftelli64_nolock(stream); standing >= 0)
        (void)_fseeki64_nolock(stream, standing, SEEK_SET);
}

} // namespace console
