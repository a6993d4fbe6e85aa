// Processor faults turned into failures on the spot and reported like any
// failure that nothing handled: a stack overflow or a bad memory access as
// storage_error or program_error, an integer division by zero as
// constraint_error.  An interrupt from the terminal is left alone.
#pragma once

namespace frame {

void install_fault_handlers() noexcept;

// The report of an integer division by zero, for a run-time library that
// finds the zero divisor itself where the processor does not trap it.
[[noreturn]] void report_integer_division_by_zero() noexcept;

} // namespace frame
