// What std::terminate does in this program, under any C++ runtime: one fixed
// line on standard error, then abort.  Every failure the program raises is
// handled, so reaching std::terminate is a fault in the program itself; the
// runtime's own message names the exception's type through its demangler,
// which takes the heap.  hooks_RUNTIME.cpp puts this in the runtime's place.
#pragma once

namespace runtime_hooks {

[[noreturn]] void end_at_terminate() noexcept;

} // namespace runtime_hooks
