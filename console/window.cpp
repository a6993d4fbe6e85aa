#include "window.hpp"

#include "failures.hpp"

#include "platform_stream.hpp"

#include <algorithm>

namespace console {

bool input_window::refill(std::FILE* stream)
{
    assert(next_ == end_);
    refill_window(stream, next_, end_, byte_);
    if (next_ != end_)
        return true;
    if (read_failed(stream))
        raise<failure_kind::device_error>();
    return false;
}

bool input_window::pair_at(const char* at) const noexcept
{
    // A stream that reads CR LF as LF itself leaves no pair to fold: a CR
    // that reaches the window there is the file's own.
    return !stream_folds_crlf && end_ - at >= 2 && at[0] == '\r' && at[1] == '\n';
}

int input_window::fold_carriage_return(std::FILE* stream)
{
    if (stream_folds_crlf || carriage_return_)
        return '\r';
    const char* const after = next_ + 1;
    if (after != end_) {
        if (!pair_at(next_))
            return '\r';
        next_ = after;
        return '\n';
    }
    // The CR leaves with its window, held until the next shows what follows.
    next_ = after;
    carriage_return_ = true;
    if (!refill(stream) || *next_ != '\n')
        return '\r';
    carriage_return_ = false;
    return '\n';
}

std::size_t input_window::pass_line_ends() noexcept
{
    assert(!carriage_return_);
    std::size_t count = 0;
    for (;;) {
        const char* const run_end = std::find_if_not(next_, end_, [](char byte) { return byte == '\n'; });
        count += static_cast<std::size_t>(run_end - next_);
        next_ = run_end;
        if (!pair_at(next_))
            return count;
        // The pairs here, not one a turn through peek's fold: 13 instructions
        // a pair of a run of empty CR LF lines instead of 49.
        do {
            next_ += 2;
            ++count;
        } while (pair_at(next_));
    }
}

void input_window::give_back(std::FILE* stream) noexcept
{
    console::give_back(stream, next_, end_, carriage_return_);
    next_ = nullptr;
    end_ = nullptr;
    carriage_return_ = false;
}

} // namespace console
