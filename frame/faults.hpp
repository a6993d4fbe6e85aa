// Processor faults turned into failures on the spot and reported like any
// failure that nothing handled: a stack overflow or a bad memory access as
// storage_error or program_error, an integer division by zero as
// constraint_error, even where the parent process left their signals
// blocked.  The same signals sent by another process are not
// faults and end the process by their default action.  A write past the
// file size limit is refused and reported like any refused write, where the
// platform would otherwise end the process by a signal.  An interrupt from
// the terminal, and every other signal, is left alone.
#pragma once

namespace frame {

void install_fault_handlers() noexcept;

} // namespace frame
