// A second reader of integer literals, written from the rules of the
// program's input side and sharing no code with it, for the fuzz target to
// compare against: which characters the integer `get` and `skip_line`
// consume from a text, and what value or failure the integer `get` gives.
//
// The text is the input as the reader sees it, with every CR LF already
// read as LF (see `as_read`).  Values are computed with saturating 128-bit
// arithmetic: a magnitude that passes `huge` stays there, which is enough
// because every step of the evaluation only grows a magnitude that is not 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reading_model {

// The input as the reader delivers it, and for each count of characters
// delivered the count of input bytes behind them.
struct read_text {
    std::string characters;
    std::vector<std::size_t> bytes_behind;
};
read_text as_read(std::string_view bytes);

enum class outcome { value, data_error, end_error };

struct get_result {
    outcome result = outcome::end_error;
    std::int32_t value = 0;
    // Characters consumed from the start of the text, after the call.
    std::size_t position = 0;
};

// The integer `get` from `position`; `page_marks` when the input is a
// regular file, on which a form feed is a page mark.
get_result get(std::string_view text, std::size_t position, bool page_marks);

// The value of loaded characters, or none when they do not form an integer
// literal whose value lies in the 32-bit range.
std::optional<std::int32_t> evaluate(std::string_view literal);

// `skip_line` with spacing 1 from `position`: the position after it, or
// none for end_error.
std::optional<std::size_t> skip_line(std::string_view text, std::size_t position, bool page_marks);

} // namespace reading_model
