// Reading one integer literal: an optional sign, decimal digits with single
// underscores between them, an optional based part between two "#" or two
// ":" (base 2 to 16, digits 0-9 and A-F in either case) and an optional
// non-negative decimal exponent, as in -7, 1_000, 16#FF#, 2#101#E3, 1e+2.
//
// `get` passes over blanks, line ends and (on a regular file) page marks,
// consumes the characters that can belong to a literal (get_integer.cpp),
// and leaves the one that ended it unread: end_error when input ends before
// a literal, data_error when what it consumed is no literal in the 32-bit
// range or has more than 255 characters.  It takes nothing from the heap.
#pragma once

#include "channels.hpp"

#include <cstdint>

namespace console {

void get(text_channel& channel, std::int32_t& item);

inline void get(std::int32_t& item)
{
    get(channel_of(current_input), item);
}

// What try_get answers: a valid literal's value, or that it was none.
struct integer_entry {
    bool valid = false;
    std::int32_t value = 0;
};

// Reads one literal as `get` does, but answers an invalid one with an entry
// that is not valid instead of raising data_error, for a caller to whom a
// malformed entry is an ordinary answer; end_error and the rest are raised.
integer_entry try_get(text_channel& channel);

inline integer_entry try_get()
{
    return try_get(channel_of(current_input));
}

} // namespace console
