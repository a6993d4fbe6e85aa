// The fixed storage that the program's exception objects are taken from
// before the heap (exception_storage.cpp), for the hooks into the C++
// runtime's allocation (hooks_RUNTIME.cpp).  Its sizes are here so that the
// room kept for the runtime's own header can be measured against the
// runtime in use.
#pragma once

#include <cstddef>

namespace runtime_hooks {

// In front of each object, for the header that the runtime keeps there.
inline constexpr std::size_t header_room = 256;
// The largest object served from the storage; larger ones go to the heap.
inline constexpr std::size_t object_room = 512;
// A slot: the runtime's header and the object behind it.
inline constexpr std::size_t slot_size = header_room + object_room;

// A cleared slot of slot_size bytes, or nullptr when every slot is taken.
void* take_exception_slot() noexcept;
// Gives back the slot that starts at `start`; false when `start` is the
// start of no slot, so the block came from the runtime's own allocation.
bool give_back_exception_slot(void* start) noexcept;

} // namespace runtime_hooks
