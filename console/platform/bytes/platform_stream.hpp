// The console's stream operations on a C library whose FILE shows no
// read-ahead: the reader's window is one byte, taken with get_byte.  The
// C library's own calls for a byte at a time, and whether its stream reads
// CR LF as LF already, come from byte_calls.hpp in the folder of
// console/platform/ chosen for it (posix, windows_nolock).
#pragma once

#include "byte_calls.hpp"

#include <cstdio>
#include <string_view>

namespace console {

// Takes the next byte into `byte` and makes `next` and `end` the window
// over it: empty at end of input or on a read error (read_failed).  What
// the window held before was consumed with get_byte already.
inline void refill_window(std::FILE* stream, const char*& next, const char*& end, char& byte) noexcept
{
    int code = get_byte(stream);
    next = &byte;
    end = code == EOF ? next : next + 1;
    byte = static_cast<char>(code);
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return std::ferror(stream) != 0;
}

// Gives the stream back what the reader has not consumed: the window's byte
// when unread, and before it a CR that an earlier window held.  Where the
// stream can step back over them it does; elsewhere they are pushed back,
// and settle_offset makes the file's offset the stream's position, where
// the C library can, for a program that reads the file next.
inline void give_back(std::FILE* stream, const char* next, const char* end, bool carriage_return) noexcept
{
    const bool unread = next != end;
    const long count = (unread ? 1 : 0) + (carriage_return ? 1 : 0);
    if (count != 0 && step_back(stream, count))
        return;
    if (unread)
        (void)unget_byte(static_cast<unsigned char>(*next), stream);
    if (carriage_return)
        (void)unget_byte('\r', stream);
    settle_offset(stream);
}

// EOF when the stream refuses the byte.
inline int write_byte(std::FILE* stream, char byte) noexcept
{
    return put_byte(static_cast<unsigned char>(byte), stream);
}

// Whether the stream took the whole block.
inline bool write_block(std::FILE* stream, std::string_view bytes) noexcept
{
    return write_bytes(bytes.data(), bytes.size(), stream) == 1;
}

} // namespace console
