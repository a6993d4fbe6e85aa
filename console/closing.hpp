// Ending a channel's partly written line and closing channels: above both
// the reading and the writing, since closing an output channel writes its
// last line end and closing an input channel gives its stream back what the
// channel read ahead and did not consume.
#pragma once

#include "channels.hpp"

namespace console {

// Ends a partly written line: on an output channel whose `col` is not 1,
// one new_line; nothing on an input channel or at the start of a line.
// status_error when the link is none; a refused line end is device_error.
void terminate_line(text_channel* channel);

// Closes a channel: clears every current link that points to it, ends its
// partly written line (terminate_line), gives an input channel's unconsumed
// read-ahead back to its stream, and takes it off `open_files`.  The stream
// stays open, as a standard stream must: the console closes none.  If ending
// the line fails, the channel stays on `open_files` and the failure passes.
void close(text_channel* channel);

// Closes every channel on `open_files` from the front, the most recently
// opened first; a failure ends it, leaving that channel and every one after
// it on the list.  The input channels give their read-ahead back first.
void close_all_channels();

} // namespace console
