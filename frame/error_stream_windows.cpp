#include "error_stream.hpp"

#include <cstdio>

namespace frame {

// Through the C runtime's stream, whose text mode turns each LF into CR LF
// as the rest of the program's output is turned.  The stream is unbuffered,
// so nothing is held back and no buffer is taken from the heap.  Windows has
// no signal for a reader that has gone: the write is refused.
void write_to_error_stream(std::string_view bytes) noexcept
{
    (void)std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

} // namespace frame
