// Storage for the exception objects that carry failures, outside the heap.
//
// The C++ runtime takes every thrown object from the heap, and when the heap
// refuses it falls back to an emergency pool that it itself took from the
// heap at start-up, or to one too small for more than one failure; past
// that, it terminates the process.  A program that must report "heap
// exhausted" like any other failure cannot raise that way.  So the program
// is linked with its runtime's allocation and release of exception objects
// wrapped (hooks_RUNTIME.cpp), and every throw, the runtime's own included,
// is served from the fixed slots below first, and from the runtime only when
// every slot is taken.
#include "exception_storage.hpp"

#include <cstring>

namespace runtime_hooks {

namespace {

// A failure in flight, one raised while shutting down after it, and the one
// that replaces that: three live at once at the most.
constexpr std::size_t slot_count = 3;

struct alignas(64) slot {
    unsigned char bytes[slot_size];
};

slot slots[slot_count];
bool taken[slot_count];

} // namespace

void* take_exception_slot() noexcept
{
    for (std::size_t index = 0; index < slot_count; ++index) {
        if (!taken[index]) {
            taken[index] = true;
            // The runtime expects a cleared header, as its own allocation gives.
            std::memset(slots[index].bytes, 0, slot_size);
            return slots[index].bytes;
        }
    }
    return nullptr;
}

bool give_back_exception_slot(void* start) noexcept
{
    for (std::size_t index = 0; index < slot_count; ++index) {
        if (start == slots[index].bytes) {
            taken[index] = false;
            return true;
        }
    }
    return false;
}

} // namespace runtime_hooks
