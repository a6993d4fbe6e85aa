// Stands in for the C heap of a program under test, loaded with LD_PRELOAD.
// - REFUSING_HEAP_SMALL_BLOCKS: once the program's run has been given that
//   many blocks of list cell size, every request for storage fails, so the
//   program meets a heap with nothing left at all.
// - REFUSING_HEAP_TELL, when set: every request is told on standard error as
//   "heap request", so a test sees when one is made.
// - REFUSING_HEAP_STACK_LEFT, a number of bytes: the first malloc of the
//   program's run runs the C library's own with only about that much stack
//   left above a page that cannot be touched, so that the stack overflows
//   inside the heap's code; a request that returns all the same gives the
//   page back and tells "heap request returned" on standard error.
// The program's run begins when it has its handler for SIGSEGV, so what the
// C++ runtime takes before main is neither counted nor shortened.
#include <algorithm>
#include <alloca.h>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

bool run_has_begun()
{
    struct sigaction current {};
    return sigaction(SIGSEGV, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0;
}

void tell(const char* text, std::size_t length)
{
    // Told at best: a refused write changes nothing for the program.
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, text, length);
}

constexpr std::size_t small_block = 32;
long small_blocks_left = -2; // -2: not read yet; -1: no limit
bool exhausted = false;

int telling = -1; // -1: not read yet

bool refuses(std::size_t size)
{
    if (small_blocks_left == -2) {
        const char* limit = std::getenv("REFUSING_HEAP_SMALL_BLOCKS");
        small_blocks_left = limit != nullptr ? std::atol(limit) : -1;
    }
    if (telling == -1)
        telling = std::getenv("REFUSING_HEAP_TELL") != nullptr ? 1 : 0;
    if (telling == 1) {
        constexpr char told[] = "heap request\n";
        tell(told, sizeof told - 1);
    }
    if (exhausted)
        return true;
    if (size <= small_block && small_blocks_left >= 0 && run_has_begun() && small_blocks_left-- == 0)
        exhausted = true;
    return exhausted;
}

long stack_left = -2; // -2: not read yet; -1: the stack is left alone
bool stack_shortened = false;

// The stack to leave to this request, or -1 to leave the stack alone.
long stack_left_for_this_request()
{
    if (stack_left == -2) {
        const char* left = std::getenv("REFUSING_HEAP_STACK_LEFT");
        stack_left = left != nullptr ? std::atol(left) : -1;
    }
    if (stack_left < 0 || stack_shortened || !run_has_begun())
        return -1;
    stack_shortened = true;
    return stack_left;
}

// Grows the stack's mapping down to the page at `lowest`, so that the page
// can be protected.
[[gnu::noinline]] void reach_down_to(std::uintptr_t lowest, std::uintptr_t page)
{
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    auto* below = static_cast<volatile char*>(alloca(here - lowest + page));
    for (std::uintptr_t offset = 0; offset < here - lowest + page; offset += page)
        below[offset] = 0;
}

[[gnu::noinline]] void* malloc_on_short_stack(std::size_t size, std::uintptr_t left)
{
    constexpr char returned[] = "heap request returned\n";
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    std::uintptr_t guard = (here & ~(page - 1)) - 4 * page;
    reach_down_to(guard, page);
    if (mprotect(reinterpret_cast<void*>(guard), page, PROT_NONE) != 0) {
        tell(returned, sizeof returned - 1);
        return __libc_malloc(size);
    }
    std::uintptr_t room = here - (guard + page);
    auto* lowered = static_cast<volatile char*>(alloca(room - std::min(left, room - 1)));
    lowered[0] = 0;
    void* block = __libc_malloc(size);
    mprotect(reinterpret_cast<void*>(guard), page, PROT_READ | PROT_WRITE);
    tell(returned, sizeof returned - 1);
    return block;
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    if (refuses(size))
        return nullptr;
    if (long left = stack_left_for_this_request(); left >= 0)
        return malloc_on_short_stack(size, static_cast<std::uintptr_t>(left));
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    return refuses(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    return refuses(size) ? nullptr : __libc_realloc(block, size);
}

void free(void* block)
{
    __libc_free(block);
}

} // extern "C"
