#include "failure_report.hpp"

#include "shutdown.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>

// The console's byte write on this platform's stream (platform_stream.hpp
// of console/platform/LIBRARY), so the report imports no write function of
// its own.
#include "platform_stream.hpp"

namespace frame {

namespace {

// The report is made from this copy, which lives outside the heap, so that a
// failure for want of memory is reported like any other.
std::optional<console::failure> saved_failure;

// Straight to the stream, not through the standard error channel, which is
// closed by now.  A refused byte changes nothing: there is nowhere else to
// say so.
void write_report_text(std::string_view text) noexcept
{
    for (char byte : text) {
        if (byte != '\r')
            (void)console::write_byte(stderr, byte);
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
