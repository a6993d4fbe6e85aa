/*
 * Wraps the POSIX write, poll, read and mkostemp calls in loops and checks, so that callers need
 * not handle short transfers or interrupted calls. Errors become exceptions through
 * fail_with_errno, except in write_all, which returns false.
 */
#include "support/descriptors.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

void fail_with_errno(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

bool write_all(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
        // An interrupted write falls through with nothing removed, so the same bytes are tried
        // again.
        if (done < 0 && errno != EINTR)
            return false;
        if (done > 0)
            bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

std::string read_as_it_comes(int descriptor, std::size_t wanted, const std::function<wait_turn()>& next_wait)
{
    std::string bytes;
    char block[65536];
    while (bytes.size() < wanted) {
        wait_turn turn = next_wait();
        if (turn.span <= std::chrono::milliseconds::zero())
            break;
        pollfd ready{descriptor, POLLIN, 0};
        int polled = ::poll(&ready, 1, static_cast<int>(turn.span.count()));
        if (polled < 0 && errno != EINTR)
            fail_with_errno("poll");
        if (polled == 0 && turn.last)
            break;
        // An interrupted poll, or an empty one on a turn that is not the last, asks next_wait
        // afresh.
        if (polled <= 0)
            continue;
        // Leaves bytes beyond `wanted` in the descriptor: with 70000 wanted and 65536 held, room
        // is 4464.
        std::size_t room = std::min(sizeof block, wanted - bytes.size());
        ssize_t got = ::read(descriptor, block, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0 || (got < 0 && errno == EIO))
            break;
        if (got < 0)
            fail_with_errno("read");
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

int temporary_file()
{
    // A writable array, since mkostemp puts the chosen name over the X's and unlink then needs it.
    char name[] = "/tmp/sorted-list-test-XXXXXX";
    int descriptor = ::mkostemp(name, O_CLOEXEC);
    if (descriptor < 0)
        fail_with_errno("mkstemp");
    ::unlink(name);
    return descriptor;
}

} // namespace testing_support
