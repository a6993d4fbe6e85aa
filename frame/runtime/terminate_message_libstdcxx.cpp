// What std::terminate writes before it aborts the process.  The C++
// runtime's own message names the type of the exception in flight,
// demangled: its demangler takes the heap and comes linked in whole with the
// runtime, 55 KB of code with unfortified copies of memcpy and sprintf, and
// with its writing it binds five more symbols at every start.  The program
// is linked with the runtime's terminate handler wrapped (-Wl,--wrap, see
// CMakeLists.txt here): every failure it raises is handled, so reaching
// std::terminate is a fault in the program itself, told in one fixed line
// without the heap.
#include "frame/error_stream.hpp"

#include <cstdlib>
#include <string_view>

// __gnu_cxx::__verbose_terminate_handler, as the linker names it.
extern "C" [[noreturn]] void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv() noexcept;

// GCOVR_EXCL_START: reached only by a fault of the program's own.
extern "C" void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv() noexcept
{
    constexpr char message[] = "terminate called: an exception left the program\n";
    frame::write_to_error_stream(std::string_view(message, sizeof message - 1));
    std::abort();
}
// GCOVR_EXCL_STOP
