// Writing texts, characters and line ends on an output channel, the checks
// before every write, and ending the last line when a channel is closed.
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

struct write_case {
    std::string_view name;
    std::function<void(text_channel&)> write;
};

// One of each write operation, each of which would write at least one byte.
const std::vector<write_case>& every_write()
{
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
    out.channel.col = 5;
    console::put(out.channel, std::string_view());
    EXPECT_EQ(out.written(), "");
    EXPECT_EQ(out.channel.col, 5);
}

TEST(Output, EmptyTextIsStillRefusedOnAChannelThatIsRead)
{
    output_file out(file_mode::in_file);
    EXPECT_TRUE(raises(failure_kind::mode_error, [&] { console::put(out.channel, std::string_view()); }));
}

TEST(Output, LineAndPageTerminatorsInsideATextAreOrdinaryColumns)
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
    console::put(out.channel, '\n');
    EXPECT_EQ(out.written(), "\n");
    EXPECT_EQ(out.channel.col, 2);
    EXPECT_EQ(out.channel.line, 1);
}

TEST(Output, BytesAbove127AreWrittenUnchangedOneColumnEach)
{
    std::string high;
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
    output_file out(file_mode::in_file);
    EXPECT_TRUE(raises(failure_kind::constraint_error, [&] { console::new_line(out.channel, 0); }));
}

TEST(Output, EveryWriteOnAChannelThatIsReadRaisesModeErrorAndWritesNothing)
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
    saved_channel_state saved;
    output_file out;
    console::current_output = &out.channel;
    console::put(std::string_view("n="));
    console::put(5, 3, 10);
    console::new_line(1);
    EXPECT_EQ(out.written(), "n=  5\n");
    EXPECT_EQ(out.channel.line, 2);
}

TEST(Output, FormsWithoutAChannelRaiseStatusErrorWhenCurrentOutputIsNone)
{
    saved_channel_state saved;
    console::current_output = nullptr;
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(std::string_view("abc")); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(std::string_view()); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(7, 11, 10); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::new_line(1); }));
    // The spacing is checked before the channel, as the line skip on input does.
    EXPECT_TRUE(raises(failure_kind::constraint_error, [] { console::new_line(0); }));
}

TEST(Output, TerminateLineEndsOnlyAPartlyWrittenLine)
{
    output_file out;
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "");

    console::put(out.channel, std::string_view("The program has ended"));
    EXPECT_EQ(out.channel.col, 22);
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "The program has ended\n");
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "The program has ended\n");
}

TEST(Output, TerminateLineWritesNothingOnAChannelThatIsRead)
{
    output_file out(file_mode::in_file);
    out.channel.col = 9;
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "");
}

TEST(Output, TerminateLineAndCloseRaiseStatusErrorForNoChannel)
{
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::terminate_line(nullptr); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::close(nullptr); }));
}

TEST(Output, CloseEndsTheLineClearsTheLinkToItAndKeepsTheStreamOpen)
{
    saved_channel_state saved;
    output_file out;
    output_file other;
    console::current_output = &out.channel;
    console::current_error = &other.channel;
    console::put(out.channel, std::string_view("ab\n"));

    console::close(&out.channel);
    EXPECT_EQ(out.written(), "ab\n\n");
    EXPECT_EQ(console::current_output, nullptr);
    EXPECT_EQ(console::current_error, &other.channel);
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(std::string_view("x")); }));

    EXPECT_NE(std::fputs("still open", out.channel.stream), EOF);
    EXPECT_EQ(out.written(), "ab\n\nstill open");
}

TEST(Output, ClosingAReadChannelWritesNothing)
{
    saved_channel_state saved;
    output_file out(file_mode::in_file);
    out.channel.col = 3;
    console::current_input = &out.channel;
    console::close(&out.channel);
    EXPECT_EQ(out.written(), "");
    EXPECT_EQ(console::current_input, nullptr);
}

// A close that fails ends the walk: the failed channel and those after it stay
// on the list, so nothing pretends that their lines were ended.
TEST(Output, CloseAllChannelsStopsAtTheChannelWhoseLineCannotBeEnded)
{
    saved_channel_state saved;
    output_file first;
    auto full = refusing_output();
    output_file last;
    first.channel.col = 2;
    full.channel.col = 2;
    last.channel.col = 2;
    first.channel.next_open = &full.channel;
    full.channel.next_open = &last.channel;
    console::open_files = &first.channel;
    console::current_output = &full.channel;

    EXPECT_TRUE(raises(failure_kind::device_error, [] { console::close_all_channels(); }));
    EXPECT_EQ(first.written(), "\n");
    EXPECT_EQ(console::open_files, &full.channel);
    EXPECT_EQ(full.channel.next_open, &last.channel);
    EXPECT_EQ(console::current_output, nullptr);
    EXPECT_EQ(last.written(), "");
}

TEST(Output, CloseAllChannelsClosesInListOrderAndEmptiesTheList)
{
    saved_channel_state saved;
    output_file first;
    output_file second;
    first.channel.col = 4;
    first.channel.next_open = &second.channel;
    console::open_files = &first.channel;
    console::current_output = &second.channel;

    console::close_all_channels();
    EXPECT_EQ(first.written(), "\n");
    EXPECT_EQ(second.written(), "");
    EXPECT_EQ(console::open_files, nullptr);
    EXPECT_EQ(console::current_output, nullptr);
}

TEST(Output, SetUpListsTheStandardChannelsErrorFirst)
{
    saved_channel_state saved;
    console::open_files = nullptr;
    console::set_up_standard_channels();
    EXPECT_EQ(console::current_input, &console::standard_input);
    EXPECT_EQ(console::current_output, &console::standard_output);
    EXPECT_EQ(console::current_error, &console::standard_error);
    ASSERT_EQ(console::open_files, &console::standard_error);
    ASSERT_EQ(console::standard_error.next_open, &console::standard_output);
    ASSERT_EQ(console::standard_output.next_open, &console::standard_input);
    EXPECT_EQ(console::standard_input.next_open, nullptr);
    EXPECT_EQ(console::standard_input.mode, file_mode::in_file);
    EXPECT_EQ(console::standard_output.mode, file_mode::out_file);
    EXPECT_EQ(console::standard_error.mode, file_mode::out_file);
    for (const text_channel* channel :
        {&console::standard_input, &console::standard_output, &console::standard_error}) {
        EXPECT_TRUE(channel->is_system_file);
        EXPECT_EQ(channel->col, 1);
        EXPECT_EQ(channel->line, 1);
        EXPECT_EQ(channel->page, 1);
        EXPECT_EQ(channel->line_length, 0);
        EXPECT_EQ(channel->page_length, 0);
    }
}

TEST(Output, IntegerFieldLongerThanTheLineRaisesLayoutErrorAndWritesNothing)
{
    output_file out;
    out.channel.line_length = 5;
    EXPECT_TRUE(raises(failure_kind::layout_error, [&] { console::put(out.channel, 123456, 0, 10); }));
    EXPECT_TRUE(raises(failure_kind::layout_error, [&] { console::put(out.channel, 1, 6, 10); }));
    EXPECT_EQ(out.written(), "");
    EXPECT_EQ(out.channel.col, 1);
    EXPECT_EQ(out.channel.line, 1);
}

TEST(Output, IntegerFieldStartsANewLineOnlyWhenItDoesNotFitTheRestOfTheLine)
{
    output_file out;
    out.channel.line_length = 10;
    console::put(out.channel, std::string_view("123456"));
    console::put(out.channel, 7890, 0, 10);
    EXPECT_EQ(out.written(), "1234567890");
    EXPECT_EQ(out.channel.col, 11);
    EXPECT_EQ(out.channel.line, 1);

    console::put(out.channel, -5, 3, 10);
    EXPECT_EQ(out.written(), "1234567890\n -5");
    EXPECT_EQ(out.channel.col, 4);
    EXPECT_EQ(out.channel.line, 2);
}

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
