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
// read-ahead back to its stream (so that whoever reads the stream next, a
// later reader of a shared file, starts right after what this channel
// consumed), and takes it off `open_files`.  The stream stays open: the
// console never closes a stream, as a standard one must stay open.  If
// ending the line fails, the channel stays on `open_files` and the failure
// passes on.
void close(text_channel* channel);

// Closes every channel on `open_files`, from the front: the most recently
// opened first, so after the set-up standard error, standard output, then
// standard input.  A failure ends it: the channel whose close failed and
// every one after it stay on `open_files`.  The input channels give their
// read-ahead back first, so a failure does not keep it from their streams.
void close_all_channels();

} // namespace console
