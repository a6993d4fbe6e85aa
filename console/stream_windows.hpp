// The byte operations of the input side on a Windows C runtime stream,
// without taking the stream's lock for every byte: the program has one
// thread.  The stream stays in text mode, so a CR LF pair arrives as LF.
#pragma once

#include <cstdio>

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

} // namespace console
