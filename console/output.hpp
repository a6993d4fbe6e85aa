// Writing on an output channel: characters, texts, line ends and integers
// in fixed-width fields, each keeping the channel's counters.  Every write
// first checks the channel (status_error when it is none, mode_error when it
// is read); a stream that refuses a write gives device_error and leaves the
// counters as they were before the refused byte or block.  A text goes to the
// stream as one block write; nothing here takes storage from the heap.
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
