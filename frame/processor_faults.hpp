// What each processor fault is reported as (an internal header of the
// frame).  The rule and the messages live in processor_faults.cpp, the same
// on every platform; the platform's faults file catches the faults, tells
// which one it met and probes memory for the rule.
#pragma once

#include <cstdint>

namespace frame {

// Whether the byte at `address` can be read, asked without faulting and
// without the heap.  Each platform's faults file defines it.
bool is_readable(std::uintptr_t address) noexcept;

// The stack grew past its limit: storage_error.
[[noreturn]] void report_stack_overflow() noexcept;

// A bad memory access at `address`.  At an address that is a multiple of 4,
// with readable memory one page above it, it is taken for a stack overflow
// (storage_error); otherwise it is program_error.
[[noreturn]] void report_access_violation(std::uintptr_t address) noexcept;

// The arithmetic faults, each constraint_error.
[[noreturn]] void report_integer_divide_by_zero() noexcept;
[[noreturn]] void report_integer_overflow() noexcept;
[[noreturn]] void report_invalid_operation() noexcept;

} // namespace frame
