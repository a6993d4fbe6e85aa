// Writing texts, characters, line ends and integer fields on an output
// channel, and the checks before every write.
#include "console/output.hpp"
#include "support/stream_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using console::failure_kind;
using console::file_mode;
using console::text_channel;
using testing_support::output_file;
using testing_support::raises;
using testing_support::refusing_output;
using testing_support::saved_channel_state;

// Pairs a label for the trace with a callable that takes the channel as a parameter, so that one
// loop can run each operation on a fresh channel of its own.
struct write_case {
    std::string_view name;
    std::function<void(text_channel&)> write;
};

// One of each write operation, each of which would write at least one byte.
const std::vector<write_case>& every_write()
{
    // Built on the first call and kept, so the returned reference stays valid. The integer forms
    // take value, width and base in that order; a width of 0 asks for no padding.
    static const std::vector<write_case> cases = {
        {"text", [](text_channel& channel) { console::put(channel, std::string_view("abc")); }},
        {"character", [](text_channel& channel) { console::put(channel, 'a'); }},
        {"line end", [](text_channel& channel) { console::new_line(channel, 2); }},
        {"integer", [](text_channel& channel) { console::put(channel, 42, 11, 10); }},
        {"based integer", [](text_channel& channel) { console::put(channel, 42, 0, 16); }},
    };
    return cases;
}

TEST(Output, EmptyTextWritesNothingAndKeepsTheColumn)
{
    output_file out;
    // Set by hand to a column other than the starting 1, so that a reset would show as well as an
    // advance.
    out.channel.col = 5;
    console::put(out.channel, std::string_view());
    EXPECT_EQ(out.written(), "");
    EXPECT_EQ(out.channel.col, 5);
}

// The mode check must come before any early return for an empty text; with the two swapped,
// nothing would be raised here.
TEST(Output, EmptyTextIsStillRefusedOnAChannelThatIsRead)
{
    output_file out(file_mode::in_file);
    EXPECT_TRUE(raises(failure_kind::mode_error, [&] { console::put(out.channel, std::string_view()); }));
}

// Seven bytes move the column from 1 to 8. The line feed and form feed among them count like
// letters, so line and page stay at 1.
TEST(Output, TerminatorsInATextAreOrdinaryColumns)
{
    output_file out;
    console::put(out.channel, std::string_view("ab\ncd\fe"));
    EXPECT_EQ(out.written(), "ab\ncd\fe");
    EXPECT_EQ(out.channel.col, 8);
    EXPECT_EQ(out.channel.line, 1);
    EXPECT_EQ(out.channel.page, 1);
}

TEST(Output, LineFeedPutAsACharacterIsOneColumn)
{
    output_file out;
    // Unlike new_line, this advances the column from 1 to 2 and leaves the line count alone.
    console::put(out.channel, '\n');
    EXPECT_EQ(out.written(), "\n");
    EXPECT_EQ(out.channel.col, 2);
    EXPECT_EQ(out.channel.line, 1);
}

TEST(Output, BytesAbove127AreWrittenUnchangedOneColumnEach)
{
    std::string high;
    // Where char is signed these codes become negative, and 0xFF becomes -1, the usual value of
    // EOF, so a write that confused the two would fail below.
    for (int code = 128; code <= 255; ++code)
        high.push_back(static_cast<char>(code));
    output_file out;
    console::put(out.channel, std::string_view(high));
    console::put(out.channel, static_cast<char>(0xFF));
    EXPECT_EQ(out.written(), high + '\xFF');
    EXPECT_EQ(out.channel.col, 1 + 128 + 1);
}

TEST(Output, NewLineWritesOneLineFeedPerSpacingAndNoPageMark)
{
    output_file out;
    console::put(out.channel, std::string_view("x"));
    console::new_line(out.channel, 3);
    EXPECT_EQ(out.written(), "x\n\n\n");
    EXPECT_EQ(out.channel.line, 4);
    EXPECT_EQ(out.channel.col, 1);
    EXPECT_EQ(out.channel.page, 1);
}

// The column starts at 4 because a rejected call must leave it there, not return it to 1.
TEST(Output, NewLineWithSpacingBelowOneWritesNothing)
{
    for (int spacing : {0, -1}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        output_file out;
        out.channel.col = 4;
        EXPECT_TRUE(raises(failure_kind::constraint_error, [&] { console::new_line(out.channel, spacing); }));
        EXPECT_EQ(out.written(), "");
        EXPECT_EQ(out.channel.col, 4);
        EXPECT_EQ(out.channel.line, 1);
    }
}

// The spacing is judged before the channel is.
TEST(Output, NewLineSpacingIsCheckedBeforeTheMode)
{
    // Both faults are present at once, so the kind of failure raised tells which check ran first.
    output_file out(file_mode::in_file);
    EXPECT_TRUE(raises(failure_kind::constraint_error, [&] { console::new_line(out.channel, 0); }));
}

TEST(Output, WriteOnAnInputIsAModeError)
{
    for (const write_case& row : every_write()) {
        SCOPED_TRACE(row.name);
        output_file out(file_mode::in_file);
        EXPECT_TRUE(raises(failure_kind::mode_error, [&] { row.write(out.channel); }));
        EXPECT_EQ(out.written(), "");
        EXPECT_EQ(out.channel.col, 1);
        EXPECT_EQ(out.channel.line, 1);
    }
}

// The counters may move only after the bytes are accepted: column 6 must survive even the line end
// case, which would otherwise set it to 1 and raise the line by 2.
TEST(Output, RefusedWriteRaisesDeviceErrorAndLeavesTheCounters)
{
    for (const write_case& row : every_write()) {
        SCOPED_TRACE(row.name);
        auto full = refusing_output();
        full.channel.col = 6;
        EXPECT_TRUE(raises(failure_kind::device_error, [&] { row.write(full.channel); }));
        EXPECT_EQ(full.channel.col, 6);
        EXPECT_EQ(full.channel.line, 1);
        EXPECT_EQ(full.channel.page, 1);
    }
}

TEST(Output, FormsWithoutAChannelWriteToCurrentOutput)
{
    // Constructed before current_output is changed, since that pointer is shared by all tests and
    // would otherwise be left pointing at this test's local channel.
    saved_channel_state saved;
    output_file out;
    console::current_output = &out.channel;
    console::put(std::string_view("n="));
    console::put(5, 3, 10);
    console::new_line(1);
    EXPECT_EQ(out.written(), "n=  5\n");
    EXPECT_EQ(out.channel.line, 2);
}

TEST(Output, NoCurrentOutputIsAStatusError)
{
    saved_channel_state saved;
    console::current_output = nullptr;
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(std::string_view("abc")); }));
    // Even an empty text needs a channel, so the null check cannot be skipped when there is
    // nothing to write.
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(std::string_view()); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(7, 11, 10); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::new_line(1); }));
    // The spacing is checked before the channel, as the line skip on input does.
    EXPECT_TRUE(raises(failure_kind::constraint_error, [] { console::new_line(0); }));
}

// The field is six columns wide both times, once from its digits and once from its padding. It
// would not fit even on a fresh line of 5, so it raises without writing a line end first.
TEST(Output, FieldLongerThanTheLineIsALayoutError)
{
    output_file out;
    out.channel.line_length = 5;
    EXPECT_TRUE(raises(failure_kind::layout_error, [&] { console::put(out.channel, 123456, 0, 10); }));
    EXPECT_TRUE(raises(failure_kind::layout_error, [&] { console::put(out.channel, 1, 6, 10); }));
    EXPECT_EQ(out.written(), "");
    EXPECT_EQ(out.channel.col, 1);
    EXPECT_EQ(out.channel.line, 1);
}

TEST(Output, FieldWrapsOnlyWhenItDoesNotFit)
{
    output_file out;
    out.channel.line_length = 10;
    console::put(out.channel, std::string_view("123456"));
    // Six columns used plus four digits fill the line of 10 exactly. The column then rests at 11,
    // one past the length, and no line end is written until more output comes.
    console::put(out.channel, 7890, 0, 10);
    EXPECT_EQ(out.written(), "1234567890");
    EXPECT_EQ(out.channel.col, 11);
    EXPECT_EQ(out.channel.line, 1);

    console::put(out.channel, -5, 3, 10);
    EXPECT_EQ(out.written(), "1234567890\n -5");
    EXPECT_EQ(out.channel.col, 4);
    EXPECT_EQ(out.channel.line, 2);
}

// Text breaks between characters, where an integer field stays whole. After "abc" the column is 4,
// past the length of 3, so the line feed comes just before "d"; "g" meets the same condition after
// "def".
TEST(Output, CharacterPastTheLineLengthStartsANewLine)
{
    output_file out;
    out.channel.line_length = 3;
    console::put(out.channel, std::string_view("abcd"));
    EXPECT_EQ(out.written(), "abc\nd");
    EXPECT_EQ(out.channel.line, 2);
    EXPECT_EQ(out.channel.col, 2);
    console::put(out.channel, 'e');
    console::put(out.channel, 'f');
    console::put(out.channel, 'g');
    EXPECT_EQ(out.written(), "abc\ndef\ng");
    EXPECT_EQ(out.channel.line, 3);
}

TEST(Output, PageLengthMakesNewLineEndThePage)
{
    output_file out;
    out.channel.page_length = 2;
    console::new_line(out.channel, 3);
    EXPECT_EQ(out.written(), "\n\n\f\n");
    EXPECT_EQ(out.channel.page, 2);
    EXPECT_EQ(out.channel.line, 2);
    EXPECT_EQ(out.channel.col, 1);
}

} // namespace
