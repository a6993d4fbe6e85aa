#include "failure_report.hpp"

#include "error_stream.hpp"
#include "shutdown.hpp"

#include <cstdlib>
#include <optional>

namespace frame {

namespace {

// The report is made from this copy, which lives outside the heap, so that a
// failure for want of memory is reported like any other.
std::optional<console::failure> saved_failure;

// Byte by byte, with every CR left out, so that the report stays one line
// whatever its message holds.
void write_report_text(std::string_view text) noexcept
{
    for (const char& byte : text) {
        if (byte != '\r')
            write_to_error_stream(std::string_view(&byte, 1));
    }
}

void write_report(const console::failure& reported) noexcept
{
    write_report_text("\nraised ");
    write_report_text(console::printed_name(reported.kind()));
    if (!reported.message().empty()) {
        write_report_text(" : ");
        write_report_text(reported.message());
    }
    write_report_text("\n");
}

} // namespace

void report_unhandled_failure(const console::failure& unhandled) noexcept
{
    saved_failure = unhandled;
    try {
        shutdown();
    } catch (const console::failure& escaped) {
        saved_failure = escaped;
    }
    write_report(*saved_failure);
    std::exit(failure_status);
}

} // namespace frame
