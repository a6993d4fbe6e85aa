// The program's storage and terminate line in the place of libstdc++'s own,
// by the names the program is linked with wrapped (-Wl,--wrap, see
// CMakeLists.txt here).
//
// Exception objects: every throw and release, the runtime's own among them,
// goes through __cxa_allocate_exception and __cxa_free_exception, which the
// runtime calls from its other files as well.  The runtime keeps its header
// in front of the object and finds it by stepping back from the object's
// address, so the object stands header_room into its slot.
//
// std::terminate: the runtime's handler, __gnu_cxx::__verbose_terminate_handler,
// is wrapped, so its demangler is not linked in at all: 55 KB of code with
// unfortified copies of memcpy and sprintf, and five more symbols to bind at
// every start.
#include "exception_storage.hpp"
#include "terminate_message.hpp"

#include <cstddef>

extern "C" {
void* __real___cxa_allocate_exception(std::size_t thrown_size) noexcept;
void __real___cxa_free_exception(void* thrown) noexcept;
void* __wrap___cxa_allocate_exception(std::size_t thrown_size) noexcept;
void __wrap___cxa_free_exception(void* thrown) noexcept;
// __gnu_cxx::__verbose_terminate_handler, as the linker names it.
[[noreturn]] void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv() noexcept;
}

using runtime_hooks::header_room;

extern "C" void* __wrap___cxa_allocate_exception(std::size_t thrown_size) noexcept
{
    if (thrown_size <= runtime_hooks::object_room) {
        if (void* slot = runtime_hooks::take_exception_slot())
            return static_cast<unsigned char*>(slot) + header_room;
    }
    return __real___cxa_allocate_exception(thrown_size);
}

extern "C" void __wrap___cxa_free_exception(void* thrown) noexcept
{
    if (!runtime_hooks::give_back_exception_slot(static_cast<unsigned char*>(thrown) - header_room))
        __real___cxa_free_exception(thrown);
}

extern "C" void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv() noexcept
{
    runtime_hooks::end_at_terminate();
}
