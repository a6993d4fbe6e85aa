// A 32-bit ARM processor without a divide instruction leaves integer
// division to the run-time library, which calls one of these hooks of the
// ARM run-time ABI for a zero divisor instead of trapping.  The library's
// own hooks raise SIGFPE from the process itself, which tells nothing of a
// division; these report the division by zero as the fault of a processor
// that traps it.
#include "processor_faults.hpp"

extern "C" {

[[noreturn]] int __aeabi_idiv0(int)
{
    frame::report_integer_divide_by_zero();
}

[[noreturn]] long long __aeabi_ldiv0(long long)
{
    frame::report_integer_divide_by_zero();
}

} // extern "C"
