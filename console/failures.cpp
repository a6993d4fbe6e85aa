#include "failures.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace console {

std::string_view printed_name(failure_kind kind) noexcept
{
    switch (kind) {
    case failure_kind::constraint_error: return "CONSTRAINT_ERROR";
    case failure_kind::program_error: return "PROGRAM_ERROR";
    case failure_kind::storage_error: return "STORAGE_ERROR";
    case failure_kind::end_error: return "CONSOLE.FAILURES.END_ERROR";
    case failure_kind::data_error: return "CONSOLE.FAILURES.DATA_ERROR";
    case failure_kind::device_error: return "CONSOLE.FAILURES.DEVICE_ERROR";
    case failure_kind::status_error: return "CONSOLE.FAILURES.STATUS_ERROR";
    case failure_kind::mode_error: return "CONSOLE.FAILURES.MODE_ERROR";
    case failure_kind::layout_error: return "CONSOLE.FAILURES.LAYOUT_ERROR";
    }
    // Every kind has its case above: only a value outside the enumeration
    // comes here.
    return "PROGRAM_ERROR"; // GCOVR_EXCL_LINE
}

failure::failure(failure_kind kind, std::string_view message) noexcept
    : kind_(kind), length_(static_cast<unsigned char>(std::min(message.size(), max_message_length)))
{
    std::memcpy(text_, message.data(), length_);
}

location_text::location_text(check_location where) noexcept
{
    std::string_view file = where.file;
    // The base name, after either separator: a Windows build names its
    // sources with back slashes.
    std::size_t separator = file.find_last_of("/\\");
    if (separator != std::string_view::npos)
        file.remove_prefix(separator + 1);
    // Room for the line number and the colon is kept, so a long name is cut
    // and the number always shows.
    constexpr std::size_t number_room = 12;
    length_ = std::min(file.size(), sizeof text_ - number_room);
    std::memcpy(text_, file.data(), length_);
    text_[length_++] = ':';
    length_ = static_cast<std::size_t>(std::to_chars(text_ + length_, text_ + sizeof text_, where.line).ptr - text_);
}

} // namespace console
