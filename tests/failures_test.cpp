// The failure type: the printed name of every kind that the report shows,
// and the location that a check of the console layer gives as its message.
#include "console/failures.hpp"

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <string_view>

namespace {

using console::failure_kind;

struct printed_name_case {
    failure_kind kind;
    std::string_view printed;
};

TEST(FailureKinds, EachHasItsPrintedName)
{
    const printed_name_case cases[] = {
        {failure_kind::constraint_error, "CONSTRAINT_ERROR"},
        {failure_kind::program_error, "PROGRAM_ERROR"},
        {failure_kind::storage_error, "STORAGE_ERROR"},
        {failure_kind::end_error, "CONSOLE.FAILURES.END_ERROR"},
        {failure_kind::data_error, "CONSOLE.FAILURES.DATA_ERROR"},
        {failure_kind::device_error, "CONSOLE.FAILURES.DEVICE_ERROR"},
        {failure_kind::status_error, "CONSOLE.FAILURES.STATUS_ERROR"},
        {failure_kind::mode_error, "CONSOLE.FAILURES.MODE_ERROR"},
        {failure_kind::layout_error, "CONSOLE.FAILURES.LAYOUT_ERROR"},
    };
    for (const printed_name_case& row : cases)
        EXPECT_EQ(console::printed_name(row.kind), row.printed);
}

// A shipped build names this file from the top of the tree (tests/...), a
// coverage build by its full path; the message keeps the base name alone.
TEST(FailureLocation, IsTheBaseNameAndTheLine)
{
    const std::source_location here = std::source_location::current();
    EXPECT_EQ(std::string_view(console::location_text(here)), "failures_test.cpp:" + std::to_string(here.line()));
}

} // namespace
