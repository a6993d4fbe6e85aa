// Storage for the exception objects that carry failures, outside the heap.
//
// The C++ runtime takes every thrown object from the heap, and when the heap
// refuses it falls back to an emergency pool that it itself took from the
// heap at start-up; with neither, it terminates the process.  A program that
// must report "heap exhausted" like any other failure cannot raise that way.
// The program is linked with its runtime's allocation and release of
// exception objects wrapped (-Wl,--wrap, see CMakeLists.txt here), so every
// throw, the runtime's own included, is served from the fixed slots below
// first, and from the runtime only when every slot is taken.
//
// The runtime keeps a header of its own in front of each object and finds it
// by stepping back from the object's address, so each slot keeps room in
// front of the object for that header (header_room, which a test measures
// against the runtime's own allocation).
#include "exception_storage.hpp"

#include <cstddef>
#include <cstring>

extern "C" {
void* __real___cxa_allocate_exception(std::size_t thrown_size) noexcept;
void __real___cxa_free_exception(void* thrown) noexcept;
void* __wrap___cxa_allocate_exception(std::size_t thrown_size) noexcept;
void __wrap___cxa_free_exception(void* thrown) noexcept;
}

namespace {

using runtime_hooks::header_room;
using runtime_hooks::object_room;
// A failure in flight, one raised while shutting down after it, and the one
// that replaces that: three live at once at the most.
constexpr std::size_t slot_count = 3;

struct alignas(64) slot {
    unsigned char bytes[header_room + object_room];
};

slot slots[slot_count];
bool taken[slot_count];

void* object_of(slot& holder) noexcept
{
    return holder.bytes + header_room;
}

} // namespace

extern "C" void* __wrap___cxa_allocate_exception(std::size_t thrown_size) noexcept
{
    if (thrown_size <= object_room) {
        for (std::size_t index = 0; index < slot_count; ++index) {
            if (!taken[index]) {
                taken[index] = true;
                // The runtime expects a cleared header, as its own allocation gives.
                std::memset(slots[index].bytes, 0, sizeof slots[index].bytes);
                return object_of(slots[index]);
            }
        }
    }
    return __real___cxa_allocate_exception(thrown_size);
}

extern "C" void __wrap___cxa_free_exception(void* thrown) noexcept
{
    for (std::size_t index = 0; index < slot_count; ++index) {
        if (thrown == object_of(slots[index])) {
            taken[index] = false;
            return;
        }
    }
    __real___cxa_free_exception(thrown);
}
