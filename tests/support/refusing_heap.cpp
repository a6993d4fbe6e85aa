// Stands in for the C heap of a program under test, loaded with LD_PRELOAD:
// once the program has been given REFUSING_HEAP_SMALL_BLOCKS blocks of list
// cell size, every request for storage fails, so the program meets a heap
// with nothing left at all.  With REFUSING_HEAP_TELL set, every request is
// told on standard error as "heap request", so a test sees when one is made.
#include <cstddef>
#include <cstdlib>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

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
        // Told at best: a refused write changes nothing for the program.
        [[maybe_unused]] ssize_t written = write(STDERR_FILENO, told, sizeof told - 1);
    }
    if (exhausted)
        return true;
    if (size <= small_block && small_blocks_left >= 0 && small_blocks_left-- == 0)
        exhausted = true;
    return exhausted;
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    return refuses(size) ? nullptr : __libc_malloc(size);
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
