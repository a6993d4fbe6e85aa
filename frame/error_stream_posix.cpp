#include "error_stream.hpp"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace frame {

namespace {

bool broken_pipe_ignored = false;

// A write to a pipe whose reader has gone would end the process by SIGPIPE,
// status 141 instead of the report's.  Standard output keeps the default
// action, so that a reader of the output that left ends the run silently;
// by the time anything is written here the output is complete, so from then
// on the signal is ignored and the write merely refused.
void ignore_broken_pipe() noexcept
{
    if (broken_pipe_ignored)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    broken_pipe_ignored = true;
}

// The program installs no handler that could interrupt a write, so a write
// that is interrupted again and again is refused by something else (a
// tracer, say): after this many tries in a row it is given up like any other
// refusal, or the report would never end.
constexpr int tries_of_an_interrupted_write = 4;

// One write of a part of `bytes`, tried again when interrupted; what it
// wrote, or 0 when it was refused.
std::size_t write_some(std::string_view bytes) noexcept
{
    for (int tries = 0; tries < tries_of_an_interrupted_write; ++tries) {
        ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (written >= 0)
            return static_cast<std::size_t>(written);
        if (errno != EINTR)
            return 0;
    }
    return 0;
}

} // namespace

void write_to_error_stream(std::string_view bytes) noexcept
{
    ignore_broken_pipe();
    while (!bytes.empty()) {
        std::size_t written = write_some(bytes);
        if (written == 0)
            return;
        bytes.remove_prefix(written);
    }
}

} // namespace frame
