// How the process ends.  `shutdown` closes the standard channels at most once
// per process, whichever path reaches it; a failure that escapes the closing
// becomes program_error with the same message.  `report_unhandled_failure`
// is the end of every failure that nothing handled: it shuts down, so that
// standard output is complete and its last line ended, writes one report
// line on the standard error stream and ends the process with status 1.
#pragma once

#include "console/failures.hpp"

namespace frame {

inline constexpr int normal_end_status = 0;
inline constexpr int failure_status = 1;

void shutdown();

[[noreturn]] void report_unhandled_failure(const console::failure& unhandled) noexcept;

// Runs `work` between the set-up of the standard channels and the shutdown,
// with processor faults and unhandled failures reported; returns the normal
// end's status, or does not return.
int run_framed(void (*work)());

} // namespace frame
