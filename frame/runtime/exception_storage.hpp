// The fixed storage that the program's exception objects are taken from
// before the heap (exception_storage.cpp).  Its sizes are here so that the
// room kept for the runtime's own header can be measured against the
// runtime in use.
#pragma once

#include <cstddef>

namespace runtime_hooks {

// In front of each object, for the header that the runtime keeps there.
inline constexpr std::size_t header_room = 256;
// The largest object served from the storage; larger ones go to the heap.
inline constexpr std::size_t object_room = 512;

} // namespace runtime_hooks
