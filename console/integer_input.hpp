// Reading one integer literal: an optional sign, decimal digits with single
// underscores between them, an optional based part between two "#" or two
// ":" (base 2 to 16, digits 0-9 and A-F in either case) and an optional
// non-negative decimal exponent, as in -7, 1_000, 16#FF#, 2#101#E3, 1e+2.
//
// `get` passes over blanks, line ends and (on a regular file) page marks,
// consumes the characters that can belong to a literal (get_integer.cpp
// gives the rules), and leaves the character that ended the literal unread.
// It raises end_error when input ends before a literal starts, and
// data_error when the characters consumed do not form a literal whose value
// lies in the 32-bit range, or are more than 255; they are consumed either
// way.  It takes no storage from the heap.
#pragma once

#include "channels.hpp"

#include <cstdint>

namespace console {

void get(text_channel& channel, std::int32_t& item);

inline void get(std::int32_t& item)
{
    get(channel_of(current_input), item);
}

// What try_get answers: the value of a valid literal, or that the entry was
// not one.
struct integer_entry {
    bool valid = false;
    std::int32_t value = 0;
};

// Reads one literal as `get` does, consuming the same characters, but
// answers a literal that is not valid with an entry that is not valid
// instead of raising data_error: for a caller to whom a malformed entry is
// an ordinary answer, which then costs no unwinding.  end_error and the
// channel's failures are raised alike.
integer_entry try_get(text_channel& channel);

inline integer_entry try_get()
{
    return try_get(channel_of(current_input));
}

} // namespace console
