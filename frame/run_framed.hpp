// The frame of a run: what the entry of the program, and the fault test
// program, run their work in.
#pragma once

#include "exit_status.hpp"

namespace frame {

// Runs `work` between the set-up of the standard channels and the shutdown,
// with processor faults and unhandled failures reported; returns the normal
// end's status, or does not return.
int run_framed(void (*work)());

} // namespace frame
