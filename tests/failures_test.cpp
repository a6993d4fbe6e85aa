// The failure type: the name under which the report shows each kind, a
// message kept whole up to 200 characters and cut after the 200th, and the
// location that a check gives as its message.
#include "console/failures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using console::failure_kind;

TEST(Failures, EveryKindHasItsPrintedName)
{
    const struct {
        failure_kind kind;
        std::string_view printed;
    } names[] = {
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
    for (const auto& row : names)
        EXPECT_EQ(console::printed_name(row.kind), row.printed);
}

// A message of `length` characters, each telling its position, so that a
// cut in the wrong place shows.
std::string message_of_length(std::size_t length)
{
    std::string message;
    for (std::size_t position = 0; position < length; ++position)
        message.push_back(static_cast<char>('a' + position % 26));
    return message;
}

TEST(Failures, MessageIsCutAfterItsMaximumLength)
{
    const struct {
        std::size_t length;
        std::size_t kept;
    } cases[] = {{0, 0}, {1, 1}, {199, 199}, {200, 200}, {201, 200}, {1000, 200}};
    for (const auto& row : cases) {
        SCOPED_TRACE("a message of " + std::to_string(row.length) + " characters");
        const std::string message = message_of_length(row.length);
        console::device_error raised(message);
        EXPECT_EQ(raised.kind(), failure_kind::device_error);
        EXPECT_EQ(raised.message(), message.substr(0, row.kept));
        // A copy, as a handler saves it, keeps it alike.
        console::failure saved = raised;
        EXPECT_EQ(saved.message(), message.substr(0, row.kept));
    }
}

// A shipped build names a source from the top of the tree, a coverage build
// by its full path, a Windows build with back slashes; the message keeps
// the base name alone, and the whole line number.
TEST(Failures, LocationIsTheBaseNameAndTheLine)
{
    const struct {
        console::check_location where;
        std::string_view text;
    } cases[] = {
        {{"console/input.cpp", 47}, "input.cpp:47"},
        {{"/home/someone/sorted-list/console/output.cpp", 1}, "output.cpp:1"},
        {{R"(C:\sorted-list\console\channels.cpp)", 4294967295}, "channels.cpp:4294967295"},
        {{"input.cpp", 100}, "input.cpp:100"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(std::string_view(console::location_text(row.where)), row.text);
}

} // namespace
