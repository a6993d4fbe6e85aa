#include "faults.hpp"

#include "processor_faults.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

namespace frame {

namespace {

// The handlers run here, so that a stack overflow can still be reported.
alignas(16) char fault_stack[64 * 1024];

// The extent below the stack's top into which the stack may grow, with the
// kernel's guard gap below it; a fault there is a stack overflow.
std::uintptr_t stack_top = 0;
std::uintptr_t stack_reach = 0;

bool is_stack_overflow(std::uintptr_t address) noexcept
{
    return address < stack_top && stack_top - address <= stack_reach;
}

[[noreturn]] void report_memory_fault(std::uintptr_t address) noexcept
{
    if (is_stack_overflow(address))
        report_stack_overflow();
    report_access_violation(address);
}

[[noreturn]] void report_arithmetic_fault(int code) noexcept
{
    // An overflow trap (x86's 32-bit INTO) and the floating-point traps,
    // which are masked, come from no code this program is built to; x86-64
    // and the others raise only the division fault.
    if (code == FPE_INTOVF)
        report_integer_overflow(); // GCOVR_EXCL_LINE
    if (code == FPE_INTDIV)
        report_integer_divide_by_zero();
    report_invalid_operation(); // GCOVR_EXCL_LINE
}

// A fault signal that another process sent (kill, sigqueue, tkill: a code
// of 0 or below) is no fault of this program's: it ends the process as that
// signal does by default.  The signal is blocked while its handler runs, so
// the one raised here is delivered as the handler returns.
void end_by_sent_signal(int signal_number) noexcept
{
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    ::sigemptyset(&default_action.sa_mask);
    ::sigaction(signal_number, &default_action, nullptr);
    std::raise(signal_number);
}

void on_fault(int signal_number, siginfo_t* info, void*)
{
    if (info->si_code <= 0) {
        end_by_sent_signal(signal_number);
        return;
    }
    if (signal_number == SIGFPE)
        report_arithmetic_fault(info->si_code);
    report_memory_fault(reinterpret_cast<std::uintptr_t>(info->si_addr));
}

void note_stack_extent() noexcept
{
    stack_top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    constexpr std::uintptr_t guard_gap = std::uintptr_t{1024} * 1024;
    // 4 GiB, or the whole address space less the guard gap where that is
    // smaller (a 32-bit process), so that adding the gap cannot wrap.
    constexpr std::uintptr_t largest_reach = static_cast<std::uintptr_t>(
        std::min<std::uint64_t>(std::uint64_t{1} << 32, std::numeric_limits<std::uintptr_t>::max() - guard_gap));
    rlimit limit{};
    std::uintptr_t reach = largest_reach;
    if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < reach)
        reach = static_cast<std::uintptr_t>(limit.rlim_cur);
    stack_reach = reach + guard_gap;
}

// Whether the kernel can take a byte from `address` into a pipe: a probe
// that every system call layer has, qemu-user's included.
bool can_be_written_to_a_pipe(std::uintptr_t address) noexcept
{
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    bool written = ::write(ends[1], reinterpret_cast<const void*>(address), 1) == 1;
    ::close(ends[0]);
    ::close(ends[1]);
    return written;
}

} // namespace

// Through the kernel, which answers an unreadable address with an error
// instead of a fault.  Where the direct read of one's own memory is missing
// (ENOSYS under qemu-user) or refused, a pipe answers instead.
bool is_readable(std::uintptr_t address) noexcept
{
    char byte = 0;
    iovec local{&byte, 1};
    iovec remote{reinterpret_cast<void*>(address), 1};
    if (::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == 1)
        return true;
    return errno != EFAULT && can_be_written_to_a_pipe(address);
}

void install_fault_handlers() noexcept
{
    note_stack_extent();
    stack_t alternate{};
    alternate.ss_sp = fault_stack;
    alternate.ss_size = sizeof fault_stack;
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    sigset_t fault_signals;
    ::sigemptyset(&fault_signals);
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE}) {
        ::sigaction(signal_number, &action, nullptr);
        ::sigaddset(&fault_signals, signal_number);
    }
    // The mask is inherited across exec, and the kernel meets a fault whose
    // signal is blocked with the signal's default action, not the handler:
    // a parent that blocked them would turn every fault into a kill.
    ::sigprocmask(SIG_UNBLOCK, &fault_signals, nullptr);

    // A write past the file size limit is then refused like any other, and
    // reported, instead of ending the process by the signal.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace frame
