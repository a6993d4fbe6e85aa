// The console's stream operations on the Windows C runtime (msvcrt),
// unlocked (one thread).  In text mode a CR LF pair is LF in the buffer
// already.  The reader's window is the stream's read-ahead, the `_cnt`
// bytes from `_ptr` that _getc_nolock reads and advances, read in place.
#pragma once

#include <cstdio>
#include <string_view>

namespace console {

inline constexpr bool stream_folds_crlf = true;

// Tells the stream that its read-ahead is consumed up to `next` (none yet
// when null), lets it read more when nothing is left, and makes `next` to
// `end` its read-ahead: empty at end of input or on a read error.
inline void refill_window(std::FILE* stream, const char*& next, const char*& end, char&) noexcept
{
    if (next != nullptr) {
        auto delivered = static_cast<int>(next - stream->_ptr);
        stream->_ptr += delivered;
        stream->_cnt -= delivered;
    }
    if (stream->_cnt <= 0) {
        // A macro, so unqualified; the first new byte goes back.
        if (_getc_nolock(stream) == EOF) {
            next = end = stream->_ptr;
            return;
        }
        --stream->_ptr;
        ++stream->_cnt;
    }
    next = stream->_ptr;
    end = stream->_ptr + stream->_cnt;
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return std::ferror(stream) != 0;
}

// Gives the stream back what the reader has not consumed: its read-ahead
// from `next` on, and before it a CR that an earlier read-ahead held, with
// ungetc.  The runtime keeps a stream's read-ahead at exit, so a seek to
// where the stream stands (text mode counted) sets the file's offset there,
// for a program that reads the file next; a pipe or a console refuses the
// seek and keeps its read-ahead for a reader in this process.
inline void give_back(std::FILE* stream, const char* next, const char*, bool carriage_return) noexcept
{
    if (next == nullptr)
        return;
    auto delivered = static_cast<int>(next - stream->_ptr);
    stream->_ptr += delivered;
    stream->_cnt -= delivered;
    if (carriage_return)
        (void)std::ungetc('\r', stream);
    if (__int64 standing = _ftelli64(stream); standing >= 0)
        (void)_fseeki64(stream, standing, SEEK_SET);
}

// EOF when the stream refuses the byte.
inline int write_byte(std::FILE* stream, char byte) noexcept
{
    return _fputc_nolock(static_cast<unsigned char>(byte), stream);
}

// Whether the stream took the whole block (locked: this msvcrt's import
// library has no _fwrite_nolock).
inline bool write_block(std::FILE* stream, std::string_view bytes) noexcept
{
    return std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
}

} // namespace console
