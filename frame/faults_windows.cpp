#include "faults.hpp"

#include "processor_faults.hpp"

#include <cstdint>
#include <windows.h>

namespace frame {

namespace {

// The stack that the system keeps free for the handlers when the thread's
// stack overflows.  Under wine the main thread keeps only a page or two free,
// whatever is asked, so the report after an overflow runs on the report
// fiber's own stack.
constexpr ULONG guaranteed_stack = 16 * 1024;
constexpr SIZE_T report_stack = SIZE_T{64} * 1024;

void* report_fiber = nullptr;

void WINAPI run_stack_overflow_report(void*)
{
    report_stack_overflow();
}

// Called first for every exception, before the handlers of the frames are
// searched: after a stack overflow the search itself would not find the
// stack it needs.  The rest of the report is made on the report fiber's
// stack, so it cannot overflow the stack again.
LONG WINAPI on_exception(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW && report_fiber != nullptr)
        SwitchToFiber(report_fiber);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Called for an exception that no handler took; every other kind of
// exception keeps the system's own ending.
LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    switch (record.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
        // The second entry of the record is the address that was accessed.
        report_access_violation(static_cast<std::uintptr_t>(record.ExceptionInformation[1]));
    case EXCEPTION_INT_DIVIDE_BY_ZERO: report_integer_divide_by_zero();
    case EXCEPTION_INT_OVERFLOW: report_integer_overflow();
    default: return EXCEPTION_CONTINUE_SEARCH;
    }
}

} // namespace

// From the system's record of the region, which reading it would not give
// without the risk of a second fault.
bool is_readable(std::uintptr_t address) noexcept
{
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == 0)
        return false;
    return region.State == MEM_COMMIT && (region.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
}

void install_fault_handlers() noexcept
{
    ULONG guaranteed = guaranteed_stack;
    SetThreadStackGuarantee(&guaranteed);
    // The switch to the report's stack needs the thread to be a fiber.
    if (ConvertThreadToFiber(nullptr) != nullptr)
        report_fiber = CreateFiber(report_stack, run_stack_overflow_report, nullptr);
    AddVectoredExceptionHandler(1, on_exception);
    SetUnhandledExceptionFilter(on_unhandled_exception);
}

} // namespace frame
