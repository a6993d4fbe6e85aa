// The program's storage and terminate line in the place of libc++abi's own.
//
// Exception objects: libc++abi allocates and releases them in the same file
// that throws and catches them, where a wrapped name goes unseen (the linker
// wraps only what one file asks of another).  What that file asks of
// another is a block for the header and the object together, from
// __cxxabiv1::__aligned_malloc_with_fallback, given back through
// __aligned_free_with_fallback: those two are wrapped (-Wl,--wrap, see
// CMakeLists.txt here), and a block that fits a slot is the slot.
//
// std::terminate: libc++abi's own handler is private to its file, so there is
// no name to wrap; the program's is installed before main instead.  Its
// demangler stays linked in, since the file that holds the handler also
// holds std::set_terminate, but it is never run.
//
// The thread's exception state (the exceptions caught and in flight):
// libc++abi takes it from the heap with calloc at the thread's first throw,
// and that throw may be the report's, after a fault struck inside the heap,
// which is then not to be entered again (it may hold its lock, or be half
// way through a change).  So it is taken before main, while the heap is
// whole; __cxa_get_globals is the one call that takes it without a throw.
#include "exception_storage.hpp"
#include "terminate_message.hpp"

#include <cstddef>
#include <exception>

// libc++abi's, declared in no header it installs: the thread's exception
// state, taken at the first call.
extern "C" struct __cxa_eh_globals* __cxa_get_globals() noexcept;

// The two functions as the linker names them where std::size_t is unsigned
// long, as on every 64-bit Linux.
extern "C" {
void* __real__ZN10__cxxabiv130__aligned_malloc_with_fallbackEm(std::size_t size) noexcept;
void __real__ZN10__cxxabiv128__aligned_free_with_fallbackEPv(void* block) noexcept;
void* __wrap__ZN10__cxxabiv130__aligned_malloc_with_fallbackEm(std::size_t size) noexcept;
void __wrap__ZN10__cxxabiv128__aligned_free_with_fallbackEPv(void* block) noexcept;
}

extern "C" void* __wrap__ZN10__cxxabiv130__aligned_malloc_with_fallbackEm(std::size_t size) noexcept
{
    if (size <= runtime_hooks::slot_size) {
        if (void* slot = runtime_hooks::take_exception_slot())
            return slot;
    }
    return __real__ZN10__cxxabiv130__aligned_malloc_with_fallbackEm(size);
}

extern "C" void __wrap__ZN10__cxxabiv128__aligned_free_with_fallbackEPv(void* block) noexcept
{
    if (!runtime_hooks::give_back_exception_slot(block))
        __real__ZN10__cxxabiv128__aligned_free_with_fallbackEPv(block);
}

namespace {

[[maybe_unused]] const std::terminate_handler runtime_handler = std::set_terminate(runtime_hooks::end_at_terminate);
[[maybe_unused]] const __cxa_eh_globals* const exception_state = __cxa_get_globals();

} // namespace
