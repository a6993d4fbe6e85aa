// Reading characters from an input channel, with its line and page
// accounting: a line ends with LF or CR LF, and on a regular file an FF
// marks a page.  Each read first checks the channel: status_error when it
// is none, mode_error when it is written.
#pragma once

#include "channels.hpp"

namespace console {

// The next character that is neither a line terminator nor, on a regular
// file, a page mark; end_error at end of input.
void get(text_channel& channel, char& item);

// The skip before a literal: passes blanks, line terminators and, on a
// regular file, page marks as the character get counts them, and returns
// the next other character, not consumed; end_error at end of input, from
// the same check as the character get's.
int load_skip(text_channel& input);

// Discards input up to and including the next line terminator, `spacing`
// times; end of input ends a started line.  end_error when no input is left
// at the start of a line, constraint_error for a spacing below 1.
void skip_line(text_channel* channel, int spacing);
void skip_line(int spacing);

} // namespace console
