// The C++ runtime's last words when std::terminate ends the process name
// the type of the exception in flight, demangled.  The demangler would take
// its result from the heap and come linked in whole with the runtime: 40 KB
// of code, unfortified copies of memcpy and sprintf among it, and four more
// symbols bound at every start.  The program is linked with the runtime's
// demangling wrapped (-Wl,--wrap, see CMakeLists.txt), so that message names
// the type as the runtime stores it ("N7console9failure_ofILNS_...").
#include <cstddef>

extern "C" char* __wrap___cxa_demangle(const char* mangled, char* buffer, std::size_t* length, int* status) noexcept;

// Answers as the demangler does when it cannot take storage: status -1, no
// result, and the caller prints the stored name.
extern "C" char* __wrap___cxa_demangle(const char*, char*, std::size_t*, int* status) noexcept
{
    if (status != nullptr)
        *status = -1;
    return nullptr;
}
