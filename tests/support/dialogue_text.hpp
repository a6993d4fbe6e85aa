// What the dialogue writes, put together from its texts, for the
// expectations of the end-to-end tests.  Each line ends as the program under
// test ends its lines (line_end: LF, or CR LF for the Windows build).
#pragma once

#include "support/run_program.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline const std::string banner_line
    = "A linked list of integers will be created and organized in ascending order" + line_end();
inline const std::string prompt = "Enter an integer: ";
inline const std::string error_text = "An error has occured. Please enter an integer";
inline const std::string closing = line_end() + "The program has ended" + line_end();

// The width of the field each value is written in.
inline constexpr std::size_t field_width = 11;

// A value right-justified in its field.
inline std::string field(std::int32_t value)
{
    std::string digits = std::to_string(value);
    return std::string(digits.size() < field_width ? field_width - digits.size() : 0, ' ') + digits;
}

// The prompt, then the list as it stands after an entry.
inline std::string list_line(const std::vector<std::int32_t>& values)
{
    std::string line = prompt;
    for (std::int32_t value : values)
        line += field(value);
    return line + line_end();
}

inline const std::string error_line = prompt + error_text + line_end();

// Input that completes a session.
inline const std::string seven_integers = "1\n2\n3\n4\n5\n6\n7\n";

} // namespace testing_support
