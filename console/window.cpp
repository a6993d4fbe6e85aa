/*
 * Refills the window once it is used up, folds a CR LF pair even when the two bytes arrive in
 * different windows, and returns unread bytes to the stream.
 */
#include "window.hpp"

#include "failures.hpp"

#include "platform_stream.hpp"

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

int input_window::fold_carriage_return(std::FILE* stream)
{
    if (carriage_return_)
        return '\r';
    const char* const after = next_ + 1;
    if (after != end_) {
        if (*after != '\n')
            return '\r';
        next_ = after;
        return '\n';
    }
    // The CR leaves with its window, held until the next shows what follows.
    next_ = after;
    carriage_return_ = true;
    // With no LF next, the flag stays set: peek_byte keeps giving the CR, and pass() clears it
    // without moving next_.
    if (!refill(stream) || *next_ != '\n')
        return '\r';
    // next_ is at the LF now, so one pass() consumes the pair.
    carriage_return_ = false;
    return '\n';
}

void input_window::give_back(std::FILE* stream) noexcept
{
    console::give_back(stream, next_, end_, carriage_return_);
    next_ = nullptr;
    end_ = nullptr;
    carriage_return_ = false;
}

} // namespace console
