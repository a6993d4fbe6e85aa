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

} // namespace

void write_to_error_stream(std::string_view bytes) noexcept
{
    ignore_broken_pipe();
    while (!bytes.empty()) {
        ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace frame
