// The closing of the standard channels at the end of a run, at most once per
// process, whichever path reaches it.
#pragma once

namespace frame {

// Closes every channel (console::close_all_channels) the first time it is
// called, and does nothing after that.  A failure that escapes the closing
// becomes program_error with the same message.
void shutdown();

} // namespace frame
