// The report line of a failure that nothing handled, as the frame writes it
// on the standard error stream before the process ends with status 1.
#include "console/failures.hpp"
#include "frame/failure_report.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReportLine, IsTheNameAndTheMessageBetweenTwoLineEnds)
{
    const struct {
        const char* name;
        console::failure reported;
        std::string line;
    } cases[] = {
        {"with_a_message", console::storage_error("heap exhausted"), "\nraised STORAGE_ERROR : heap exhausted\n"},
        // No " : " where there is nothing to follow it.
        {"empty_message", console::program_error(""), "\nraised PROGRAM_ERROR\n"},
        // The report is one line, whatever the message holds.
        {"carriage_returns_left_out", console::data_error("\ra\rb\r"), "\nraised CONSOLE.FAILURES.DATA_ERROR : ab\n"},
        {"only_a_carriage_return", console::mode_error("\r"), "\nraised CONSOLE.FAILURES.MODE_ERROR : \n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EXIT(frame::report_unhandled_failure(row.reported), testing::ExitedWithCode(frame::failure_status),
            testing::Eq(row.line));
    }
}

} // namespace
