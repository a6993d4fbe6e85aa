// The one report line that a failure which nothing handled leaves on
// standard error: a line end, "raised NAME", " : MESSAGE" when the message
// is not empty, and a line end, each line end as the program under test
// ends its lines.
#pragma once

#include "support/check_sites.hpp"
#include "support/run_program.hpp"
#include "support/vocabulary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

// The message of the report of a failure named `printed_name` that `error`
// holds; a test failure, and an empty message, when `error` is no such
// report.
inline std::string report_message(const std::string& error, std::string_view printed_name)
{
    const std::string start = line_end() + "raised " + std::string(printed_name) + " : ";
    EXPECT_TRUE(error.starts_with(start)) << error;
    EXPECT_TRUE(error.ends_with(line_end())) << error;
    if (!error.starts_with(start) || error.size() < start.size() + line_end().size())
        return {};
    return error.substr(start.size(), error.size() - start.size() - line_end().size());
}

// Whether `error` is the report of a failure named `printed_name` whose
// message is the location of the check that raised it.  A program error
// carries the message of the failure that escaped the closing of the
// channels, which in this program is the device error of a refused write.
inline testing::AssertionResult reports_from_a_check(const std::string& error, std::string_view printed_name)
{
    const std::string_view raised_by = printed_name == "PROGRAM_ERROR" ? "DEVICE_ERROR" : printed_name;
    return names_a_check_of(report_message(error, printed_name), raised_by);
}

// Whether the run wrote `output` and then ended, by no signal, with status 1
// and the report of a failure named `printed_name` raised by a check.
inline testing::AssertionResult ends_with_a_check_report(
    const run_result& result, const std::string& output, std::string_view printed_name)
{
    if (result.signal != 0)
        return testing::AssertionFailure() << "ended by signal " << result.signal;
    if (result.output != output)
        return testing::AssertionFailure() << "wrote \"" << result.output << "\" instead of \"" << output << "\"";
    if (testing::AssertionResult located = reports_from_a_check(result.error, printed_name); !located)
        return located;
    if (result.exit_status != 1)
        return testing::AssertionFailure() << "ended with status " << result.exit_status;
    return testing::AssertionSuccess();
}

} // namespace testing_support
