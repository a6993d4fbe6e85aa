// Writing on an output channel: characters, texts, line ends and integer
// fields, each keeping the channel's counters.  Every write first checks the
// channel (status_error when none, mode_error when read); a refused write is
// device_error, the counters as before it.  A text is one block write.
#pragma once

#include "channels.hpp"

#include <cstdint>
#include <string_view>

namespace console {

void put(text_channel& channel, char character);
void put(text_channel& channel, std::string_view text);
void put(std::string_view text);

// Ends the current line `spacing` times (spacing of at least 1).
void new_line(text_channel& channel, int spacing);
void new_line(int spacing);

// Writes `item` as one field: width 0 to 255, base 2 to 16.
void put(text_channel& channel, std::int32_t item, int width, int base);
void put(std::int32_t item, int width, int base);

} // namespace console
