// Reading characters and discarding lines on an input channel, with the
// line and page accounting, over a pipe and over a regular file.
#include "console/byte_reader.hpp"
#include "console/input.hpp"
#include "console/integer_input.hpp"
#include "support/stream_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using console::failure_kind;
using console::file_mode;
using console::text_channel;
using testing_support::input_holding;
using testing_support::input_kind;
using testing_support::raises;
using testing_support::rest_of;
using testing_support::saved_channel_state;

char get_character(text_channel& channel)
{
    char item = 0;
    console::get(channel, item);
    return item;
}

std::int32_t get_integer(text_channel& channel)
{
    std::int32_t item = 0;
    console::get(channel, item);
    return item;
}

class InputOverEitherStream : public testing::TestWithParam<input_kind> {
protected:
    testing_support::channel_over_stream holding(std::string_view bytes) { return input_holding(GetParam(), bytes); }
};

TEST_P(InputOverEitherStream, CharacterGetPassesLineEndsAndCountsThem)
{
    auto input = holding("\n\nab");
    EXPECT_EQ(get_character(input.channel), 'a');
    EXPECT_EQ(input.channel.line, 3);
    EXPECT_EQ(input.channel.col, 2);
    EXPECT_EQ(get_character(input.channel), 'b');
    EXPECT_EQ(input.channel.col, 3);
}

TEST_P(InputOverEitherStream, CharacterGetRaisesEndErrorWhenOnlyLineEndsAreLeft)
{
    auto input = holding("\n\n");
    EXPECT_TRUE(raises(failure_kind::end_error, [&] { get_character(input.channel); }));
    EXPECT_EQ(input.channel.line, 3);
    EXPECT_EQ(rest_of(input.channel), "");
}

TEST_P(InputOverEitherStream, BlanksAndCarriageReturnsAreCharacters)
{
    auto input = holding(" \t\rx");
    EXPECT_EQ(get_character(input.channel), ' ');
    EXPECT_EQ(get_character(input.channel), '\t');
    EXPECT_EQ(get_character(input.channel), '\r');
    EXPECT_EQ(input.channel.col, 4);
    EXPECT_EQ(input.channel.line, 1);
}

TEST_P(InputOverEitherStream, SkipLineConsumesThroughTheLineFeed)
{
    auto input = holding("abc\ndef\n");
    input.channel.col = 3;
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.col, 1);
    EXPECT_EQ(input.channel.line, 2);
    EXPECT_EQ(rest_of(input.channel), "def\n");
}

TEST_P(InputOverEitherStream, SkipLineDiscardsSpacingLines)
{
    auto input = holding("a\n\nc\nd\n");
    console::skip_line(&input.channel, 3);
    EXPECT_EQ(input.channel.line, 4);
    EXPECT_EQ(rest_of(input.channel), "d\n");
}

TEST_P(InputOverEitherStream, SkipLineRaisesEndErrorWhenNoInputIsLeft)
{
    auto input = holding("");
    EXPECT_TRUE(raises(failure_kind::end_error, [&] { console::skip_line(&input.channel, 1); }));
    EXPECT_EQ(input.channel.line, 1);
    EXPECT_EQ(input.channel.col, 1);
}

TEST_P(InputOverEitherStream, SkipLineEndsALastLineThatHasNoLineFeed)
{
    auto input = holding("abc");
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.col, 1);
    EXPECT_TRUE(raises(failure_kind::end_error, [&] { console::skip_line(&input.channel, 1); }));
}

TEST_P(InputOverEitherStream, SkipLineWithSpacingBelowOneConsumesNothing)
{
    for (int spacing : {0, -1}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        auto input = holding("abc\n");
        EXPECT_TRUE(raises(failure_kind::constraint_error, [&] { console::skip_line(&input.channel, spacing); }));
        EXPECT_EQ(input.channel.line, 1);
        EXPECT_EQ(rest_of(input.channel), "abc\n");
    }
}

TEST_P(InputOverEitherStream, CarriageReturnCountsOnlyWhenALineFeedFollowsIt)
{
    struct cr_case {
        std::string_view input;
        std::string_view read;
    };
    for (cr_case row : {cr_case{"a\r\nb", "a\nb"}, cr_case{"a\rb", "a\rb"}, cr_case{"a\r", "a\r"},
             cr_case{"\r\r\n", "\r\n"}, cr_case{"\r\rx", "\r\rx"}, cr_case{"\r\n\r\n", "\n\n"}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.input)));
        auto input = holding(row.input);
        EXPECT_EQ(rest_of(input.channel), row.read);
    }
}

TEST_P(InputOverEitherStream, CrLfEndsALineForTheCharacterGetAndSkipLine)
{
    auto input = holding("\r\nx\r\ny\r\n");
    EXPECT_EQ(get_character(input.channel), 'x');
    EXPECT_EQ(input.channel.line, 2);
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.line, 3);
    EXPECT_EQ(rest_of(input.channel), "y\n");
}

// The reader pushes back the CR that ended a literal while the byte after it
// is already held by the stream; both must come back in their order.
TEST_P(InputOverEitherStream, BytesAfterALiteralEndedByACarriageReturnKeepTheirOrder)
{
    struct cr_case {
        std::string_view input;
        std::string_view unread;
    };
    for (cr_case row :
        {cr_case{"12\rx", "\rx"}, cr_case{"12\r", "\r"}, cr_case{"12\r\r\n", "\r\n"}, cr_case{"12\r3\n", "\r3\n"}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.input)));
        auto input = holding(row.input);
        EXPECT_EQ(get_integer(input.channel), 12);
        EXPECT_EQ(rest_of(input.channel), row.unread);
    }
}

TEST_P(InputOverEitherStream, EveryReadOnAChannelThatIsWrittenRaisesModeErrorAndConsumesNothing)
{
    struct read_case {
        std::string_view name;
        std::function<void(text_channel&)> read;
    };
    const std::vector<read_case> reads = {
        {"character get", [](text_channel& channel) { get_character(channel); }},
        {"skip_line", [](text_channel& channel) { console::skip_line(&channel, 1); }},
        {"integer get", [](text_channel& channel) { get_integer(channel); }},
    };
    for (const read_case& row : reads) {
        SCOPED_TRACE(row.name);
        auto input = input_holding(GetParam(), "7\n", file_mode::out_file);
        EXPECT_TRUE(raises(failure_kind::mode_error, [&] { row.read(input.channel); }));
        EXPECT_EQ(rest_of(input.channel), "7\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputOverEitherStream, testing::ValuesIn(testing_support::every_input_kind), testing_support::test_name_of);

TEST(Input, FormFeedIsAPageMarkOnARegularFile)
{
    auto input = input_holding(input_kind::regular_file, "a\f\fz");
    input.channel.line = 4;
    EXPECT_EQ(get_character(input.channel), 'a');
    EXPECT_EQ(get_character(input.channel), 'z');
    EXPECT_EQ(input.channel.page, 3);
    EXPECT_EQ(input.channel.line, 1);
    EXPECT_EQ(input.channel.col, 3);
}

TEST(Input, FormFeedIsAnOrdinaryCharacterOnAPipe)
{
    auto input = input_holding(input_kind::pipe, "\fz");
    EXPECT_EQ(get_character(input.channel), '\f');
    EXPECT_EQ(input.channel.page, 1);
    EXPECT_EQ(input.channel.col, 2);
}

TEST(Input, SkipLineOnARegularFileConsumesAPageMarkStartingTheNextLine)
{
    auto input = input_holding(input_kind::regular_file, "a\n\fb\n");
    input.channel.line = 7;
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.page, 2);
    EXPECT_EQ(input.channel.line, 1);
    EXPECT_EQ(rest_of(input.channel), "b\n");
}

TEST(Input, SkipLineOnARegularFileLeavesAnyOtherFirstCharacterOfTheNextLine)
{
    auto input = input_holding(input_kind::regular_file, "a\nb\n");
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.page, 1);
    EXPECT_EQ(input.channel.line, 2);
    EXPECT_EQ(rest_of(input.channel), "b\n");
}

TEST(Input, SkipLineOnARegularFileCountsTheEndOfInputAsTheEndOfAPage)
{
    auto input = input_holding(input_kind::regular_file, "abc\n");
    input.channel.line = 5;
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.page, 2);
    EXPECT_EQ(input.channel.line, 1);
}

TEST(Input, SkipLineOnAPipeLeavesAPageMarkAfterTheLineFeed)
{
    auto input = input_holding(input_kind::pipe, "a\n\fb\n");
    console::skip_line(&input.channel, 1);
    EXPECT_EQ(input.channel.page, 1);
    EXPECT_EQ(input.channel.line, 2);
    EXPECT_EQ(rest_of(input.channel), "\fb\n");
}

// Over a terminal or a pipe the next line may not have been typed yet: a read
// past the line feed would wait for it.  The pipe here fails such a read.
TEST(Input, SkipLineOnAPipeReturnsAsSoonAsTheLineFeedHasArrived)
{
    testing_support::open_pipe pipe;
    pipe.send("abc\n");
    console::skip_line(&pipe.channel, 1);
    EXPECT_EQ(pipe.channel.line, 2);
    pipe.send("\fnext\n");
    EXPECT_EQ(get_character(pipe.channel), '\f');
}

TEST(Input, IntegerGetThenSkipLineOnAPipeNeverReadPastTheLine)
{
    testing_support::open_pipe pipe;
    pipe.send("42\n");
    EXPECT_EQ(get_integer(pipe.channel), 42);
    console::skip_line(&pipe.channel, 1);
    pipe.send("7\n");
    EXPECT_EQ(get_integer(pipe.channel), 7);
}

TEST(Input, ReadErrorRaisesDeviceErrorFromEveryRead)
{
    struct read_case {
        std::string_view name;
        std::function<void(text_channel&)> read;
    };
    const std::vector<read_case> reads = {
        {"getc", [](text_channel& channel) { console::getc(channel); }},
        {"character get", [](text_channel& channel) { get_character(channel); }},
        {"skip_line", [](text_channel& channel) { console::skip_line(&channel, 1); }},
        // Not turned into data_error: the input did not hold a bad literal.
        {"integer get", [](text_channel& channel) { get_integer(channel); }},
    };
    for (const read_case& row : reads) {
        SCOPED_TRACE(row.name);
        auto directory = testing_support::unreadable_input();
        EXPECT_TRUE(raises(failure_kind::device_error, [&] { row.read(directory.channel); }));
    }
}

TEST(Input, ReadsWithoutAChannelRaiseStatusError)
{
    saved_channel_state saved;
    console::current_input = nullptr;
    std::int32_t item = 0;
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::skip_line(1); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::skip_line(nullptr, 1); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [&] { console::get(item); }));
    EXPECT_TRUE(raises(failure_kind::constraint_error, [] { console::skip_line(nullptr, 0); }));
}

TEST(Input, FormsWithoutAChannelReadCurrentInput)
{
    saved_channel_state saved;
    auto input = input_holding(input_kind::pipe, "5 x\n6\n");
    console::current_input = &input.channel;
    std::int32_t item = 0;
    console::get(item);
    EXPECT_EQ(item, 5);
    console::skip_line(1);
    console::get(item);
    EXPECT_EQ(item, 6);
    EXPECT_EQ(rest_of(input.channel), "\n");
}

} // namespace
