// The end of every failure that nothing handled.
#pragma once

#include "exit_status.hpp"

#include "console/failures.hpp"

namespace frame {

// Shuts down, so that standard output is complete and its last line ended,
// writes one report line on the standard error stream ("raised NAME" and,
// for a message that is not empty, " : MESSAGE") and ends the process with
// failure_status.  A failure raised by the shutdown is the one reported.
[[noreturn]] void report_unhandled_failure(const console::failure& unhandled) noexcept;

} // namespace frame
