// The room that the fixed exception storage keeps in front of each object
// holds the header of the C++ runtime the tests are built with: measured by
// what the runtime's own allocation takes from the heap for an object, which
// is that header, the object and the heap's own bookkeeping.
#include "frame/runtime/exception_storage.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cxxabi.h>
#include <malloc.h>
#include <string_view>

namespace {

TEST(ExceptionStorage, RoomBeforeAnObjectHoldsTheHeader)
{
    if (!std::string_view(SORTED_LIST_SANITIZERS).empty())
        GTEST_SKIP() << "skipped: an instrumented heap keeps its own books, which the C library's counts do not show";
    // Larger than any block the C library keeps in its per-thread cache,
    // whose blocks it counts as in use while they wait there: a block taken
    // from the cache would change no count.
    constexpr std::size_t object_size = 4096;
    const std::size_t used_before = mallinfo2().uordblks;
    void* object = abi::__cxa_allocate_exception(object_size);
    const std::size_t taken = mallinfo2().uordblks - used_before;
    abi::__cxa_free_exception(object);
    ASSERT_GT(taken, object_size) << "the runtime's allocation took less from the heap than the object needs";
    // The heap keeps one word of its own in front of each block it gives.
    const std::size_t header_at_most = taken - sizeof(std::size_t) - object_size;
    EXPECT_LE(header_at_most, runtime_hooks::header_room);
}

} // namespace
