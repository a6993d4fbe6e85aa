// The process's standard error stream for the last words of a run: the
// failure report, and the line written at std::terminate.  Written straight,
// not through the console's standard error channel, which is closed by then,
// and without the heap.  Bytes the stream refuses are lost, as there is
// nowhere else to say so, and so are bytes whose write is interrupted a few
// times in a row; a reader of the stream that has gone does not end the
// process: the run still ends with the status it was ending with.
#pragma once

#include <string_view>

namespace frame {

void write_to_error_stream(std::string_view bytes) noexcept;

} // namespace frame
