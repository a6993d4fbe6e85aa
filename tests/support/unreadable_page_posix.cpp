/*
 * Maps two adjacent pages in one call and bars access to the first, whose address it returns; the
 * second stays readable.
 */
#include "support/unreadable_page.hpp"

#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace testing_support {

volatile char* unreadable_page()
{
    auto page_size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* pages = mmap(nullptr, 2 * page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    mprotect(pages, page_size, PROT_NONE);
    return static_cast<volatile char*>(pages);
}

} // namespace testing_support
