// The console's stream operations on any POSIX C library, unlocked where
// POSIX allows (one thread).  Such a stream shows no read-ahead, so the
// reader's window is one byte, taken with getc.
#pragma once

#include <cstdio>
#include <string_view>

namespace console {

// Takes the next byte into `byte` and makes `next` and `end` the window
// over it: empty at end of input or on a read error (read_failed).  What
// the window held before was consumed with getc already.
inline void refill_window(std::FILE* stream, const char*& next, const char*& end, char& byte) noexcept
{
    int code = ::getc_unlocked(stream);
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
// stream can seek, its position steps back over them and fflush sets the
// file's offset there (POSIX), for a process that reads the file next, which
// exit does for no unbuffered stream; elsewhere ungetc keeps them for a
// reader in this process.
inline void give_back(std::FILE* stream, const char* next, const char* end, bool carriage_return) noexcept
{
    const bool unread = next != end;
    const long count = (unread ? 1 : 0) + (carriage_return ? 1 : 0);
    if (count == 0)
        return;
    if (std::fseek(stream, -count, SEEK_CUR) == 0) {
        (void)std::fflush(stream);
        return;
    }
    if (unread)
        (void)std::ungetc(static_cast<unsigned char>(*next), stream);
    if (carriage_return)
        (void)std::ungetc('\r', stream);
}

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
