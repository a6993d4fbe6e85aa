/*
 * Commits two adjacent read-only pages, then bars access to the first and returns its address.
 */
#include "support/unreadable_page.hpp"

#include <windows.h>

namespace testing_support {

volatile char* unreadable_page()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    void* pages = VirtualAlloc(nullptr, SIZE_T{2} * system.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY);
    // VirtualProtect fails without somewhere to store the old protection.
    DWORD previous = 0;
    VirtualProtect(pages, system.dwPageSize, PAGE_NOACCESS, &previous);
    return static_cast<volatile char*>(pages);
}

} // namespace testing_support
