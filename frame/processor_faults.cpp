#include "processor_faults.hpp"

#include "failure_report.hpp"

namespace frame {

void report_stack_overflow() noexcept
{
    report_unhandled_failure(console::storage_error("EXCEPTION_STACK_OVERFLOW"));
}

void report_access_violation(std::uintptr_t address) noexcept
{
    constexpr std::uintptr_t page = 4096;
    if (address % 4 == 0 && is_readable(address + page))
        report_unhandled_failure(console::storage_error("stack overflow (or erroneous memory access)"));
    report_unhandled_failure(console::program_error("EXCEPTION_ACCESS_VIOLATION"));
}

void report_integer_divide_by_zero() noexcept
{
    report_unhandled_failure(console::constraint_error("EXCEPTION_INT_DIVIDE_BY_ZERO"));
}

// The two faults below come from no code this program is built to on Linux
// (see faults_posix.cpp).
// GCOVR_EXCL_START
void report_integer_overflow() noexcept
{
    report_unhandled_failure(console::constraint_error("EXCEPTION_INT_OVERFLOW"));
}

void report_invalid_operation() noexcept
{
    report_unhandled_failure(console::constraint_error("EXCEPTION_FLT_INVALID_OPERATION"));
}
// GCOVR_EXCL_STOP

} // namespace frame
