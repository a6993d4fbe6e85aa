// The byte operations of the console on a stream of the Windows C runtime
// (msvcrt), without taking the stream's lock for every byte: the program
// has one thread.  The stream stays in text mode, so a CR LF pair arrives as
// LF, already so in its buffer.  The runtime shows what a stream has read
// ahead: the `_cnt` bytes from `_ptr`, which its own _getc_nolock macro
// reads and advances.
#pragma once

#include <cstdio>
#include <string_view>

namespace console {

inline int read_byte(std::FILE* stream) noexcept
{
    // A macro of the C runtime's headers, so it cannot be qualified.
    return _getc_nolock(stream);
}

inline bool read_failed(std::FILE* stream) noexcept
{
    return std::ferror(stream) != 0;
}

// The bytes that the next reads would deliver without another read of the
// file: empty when the next read must fill the buffer or meet end of input.
inline std::string_view read_ahead(std::FILE* stream) noexcept
{
    return {stream->_ptr, stream->_cnt > 0 ? static_cast<std::size_t>(stream->_cnt) : 0};
}

// Delivers the bytes of the read-ahead before `position`, as that many
// reads would.
inline void advance_to(std::FILE* stream, const char* position) noexcept
{
    auto delivered = static_cast<int>(position - stream->_ptr);
    stream->_ptr += delivered;
    stream->_cnt -= delivered;
}

// EOF when the stream refuses the byte.
inline int write_byte(std::FILE* stream, char byte) noexcept
{
    return _fputc_nolock(static_cast<unsigned char>(byte), stream);
}

// Whether the stream took the whole block.  The runtime's import library
// has no _fwrite_nolock for this msvcrt, so the block write takes the lock,
// once a block.
inline bool write_block(std::FILE* stream, std::string_view bytes) noexcept
{
    return std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
}

} // namespace console
