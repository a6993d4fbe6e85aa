// The byte operations of the console on a glibc stream, without taking the
// stream's lock for every byte: the program has one thread.  glibc also
// shows the bytes that a stream has read ahead: its get area, from
// _IO_read_ptr to _IO_read_end, public in <bits/types/struct_FILE.h>
// because the inline getc_unlocked reads and advances it in every program
// that calls it.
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
    return ::ferror_unlocked(stream) != 0;
}

// The bytes that the next reads would deliver without another read of the
// file: empty when the next read must fill the buffer or meet end of input.
inline std::string_view read_ahead(std::FILE* stream) noexcept
{
    return {stream->_IO_read_ptr, static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr)};
}

// Delivers the bytes of the read-ahead before `position`, as that many
// reads would.
inline void advance_to(std::FILE* stream, const char* position) noexcept
{
    stream->_IO_read_ptr += position - stream->_IO_read_ptr;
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
