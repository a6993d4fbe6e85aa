// The stream operations of the console on a stream of a Windows C runtime
// that does not show what it has read ahead (the Universal C Runtime, whose
// FILE is opaque), without taking the stream's lock for every byte: the
// program has one thread.  The reader's window is one byte, taken with
// _getc_nolock.  The stream stays in text mode, so a CR LF pair arrives as
// LF.
#pragma once

#include <cstdio>
#include <string_view>

namespace console {

// Takes the next byte into `byte` and makes `next` and `end` the window
// over it: empty at end of input or on a read error (read_failed).  What
// the window held before was consumed with _getc_nolock already.
inline void refill_window(std::FILE* stream, const char*& next, const char*& end, char& byte) noexcept
{
    int code = _getc_nolock(stream);
    next = &byte;
    end = code == EOF ? next : next + 1;
    byte = static_cast<char>(code);
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return std::ferror(stream) != 0;
}

// Gives the stream back what the reader has not consumed: the window's byte
// when it is still unread, and in front of it a carriage return that an
// earlier window held (`carriage_return`), both with _ungetc_nolock.  The
// runtime keeps what a stream holds when the process exits, so a seek to
// where the stream stands (text mode counted) sets the file's offset there,
// for a program that reads the file next; a pipe or a console refuses the
// seek and keeps its read-ahead for a reader in this process.  A refusal of
// ungetc (no room left for the carriage return) costs only the next reader.
inline void give_back(std::FILE* stream, const char* next, const char* end, bool carriage_return) noexcept
{
    if (next != end)
        (void)_ungetc_nolock(static_cast<unsigned char>(*next), stream);
    if (carriage_return)
        (void)_ungetc_nolock('\r', stream);
    if (__int64 standing = _ftelli64_nolock(stream); standing >= 0)
        (void)_fseeki64_nolock(stream, standing, SEEK_SET);
}

// EOF when the stream refuses the byte.
inline int write_byte(std::FILE* stream, char byte) noexcept
{
    return _fputc_nolock(static_cast<unsigned char>(byte), stream);
}

// Whether the stream took the whole block.
inline bool write_block(std::FILE* stream, std::string_view bytes) noexcept
{
    return _fwrite_nolock(bytes.data(), bytes.size(), 1, stream) == 1;
}

} // namespace console
