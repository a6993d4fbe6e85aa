// The console's stream operations on glibc, unlocked (one thread).  The
// reader's window is the stream's get area, _IO_read_ptr to _IO_read_end,
// read in place: public in <bits/types/struct_FILE.h>, since the inline
// getc_unlocked reads and advances it in every program that calls it.
#pragma once

#include <cstdio>
#include <string_view>

namespace console {

// Its streams give each byte as the file holds it: a CR LF pair arrives as both.
inline constexpr bool stream_folds_crlf = false;

// Tells the stream that its read-ahead is consumed up to `next` (none yet
// when null), lets it read more when nothing is left, and makes `next` to
// `end` its read-ahead: empty at end of input or on a read error.
inline void refill_window(std::FILE* stream, const char*& next, const char*& end, char&) noexcept
{
    if (next != nullptr)
        stream->_IO_read_ptr += next - stream->_IO_read_ptr;
    if (stream->_IO_read_ptr == stream->_IO_read_end) {
        // The first new byte goes back, a step over a byte just read.
        if (::getc_unlocked(stream) == EOF) {
            next = end = stream->_IO_read_ptr;
            return;
        }
        --stream->_IO_read_ptr;
    }
    next = stream->_IO_read_ptr;
    end = stream->_IO_read_end;
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return ::ferror_unlocked(stream) != 0;
}

// Gives the stream back what the reader has not consumed: its read-ahead
// from `next` on, and before it a CR that an earlier read-ahead held, which
// is stepped back over.  fflush sets the file's offset there (POSIX), for a
// process that reads the file next; a pipe keeps its read-ahead.
inline void give_back(std::FILE* stream, const char* next, const char*, bool carriage_return) noexcept
{
    if (next == nullptr)
        return;
    stream->_IO_read_ptr += next - stream->_IO_read_ptr;
    if (carriage_return)
        (void)std::fseek(stream, -1, SEEK_CUR);
    (void)std::fflush(stream);
}

// EOF when the stream refuses the byte.
inline int write_byte(std::FILE* stream, char byte) noexcept
{
    return ::fputc_unlocked(static_cast<unsigned char>(byte), stream);
}

// Whether the stream took the whole block.
inline bool write_block(std::FILE* stream, std::string_view bytes) noexcept
{
    return ::fwrite_unlocked(bytes.data(), bytes.size(), 1, stream) == 1;
}

} // namespace console
