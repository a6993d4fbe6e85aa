// Reading characters and discarding lines on an input channel, with the
// line and page accounting, over a pipe and over a regular file, each with
// stream buffers so small that the window's edge falls everywhere; and what
// a channel gives back to its stream when it is closed.
#include "console/closing.hpp"
#include "console/input.hpp"
#include "console/integer_input.hpp"
#include "support/stream_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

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

class EitherStream : public testing::TestWithParam<input_kind> {
protected:
    // Runs `check` on a channel over `bytes` once for each buffer size.
    template <class Check>
    void over_every_buffer(std::string_view bytes, Check check)
    {
        for (std::size_t size : testing_support::every_buffer_size) {
            SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
            auto input = input_holding(GetParam(), bytes, size);
            check(input.channel);
        }
    }
};

TEST_P(EitherStream, GetPassesLineEndsAndCountsThem)
{
    over_every_buffer("\n\nab", [&](text_channel& channel) {
        EXPECT_EQ(get_character(channel), 'a');
        EXPECT_EQ(channel.line, 3);
        EXPECT_EQ(channel.col, 2);
        EXPECT_EQ(get_character(channel), 'b');
        EXPECT_EQ(channel.col, 3);
    });
}

TEST_P(EitherStream, GetOfOnlyLineEndsIsAnEndError)
{
    over_every_buffer("\n\n", [&](text_channel& channel) {
        EXPECT_TRUE(raises(failure_kind::end_error, [&] { get_character(channel); }));
        EXPECT_EQ(channel.line, 3);
        EXPECT_EQ(rest_of(channel), "");
    });
}

// The message of the end_error that `read` raises on a channel over `bytes`.
template <class Read>
std::string end_error_message(input_kind kind, std::string_view bytes, Read read)
{
    auto input = input_holding(kind, bytes);
    try {
        read(input.channel);
    } catch (const console::failure& raised) {
        EXPECT_EQ(raised.kind(), failure_kind::end_error);
        return std::string(raised.message());
    }
    ADD_FAILURE() << "no end_error";
    return {};
}

// The skip before a literal meets the end of input at the character get's
// own check; skip_line has a check of its own in the same file.
TEST_P(EitherStream, SkipEndsAtTheCharacterGetsCheck)
{
    const std::string character = end_error_message(GetParam(), "\n", get_character);
    EXPECT_EQ(end_error_message(GetParam(), " \n\t", get_integer), character);
    EXPECT_EQ(end_error_message(GetParam(), "", get_integer), character);
    const std::string line
        = end_error_message(GetParam(), "", [](text_channel& channel) { console::skip_line(&channel, 1); });
    EXPECT_NE(line, character);
    EXPECT_EQ(line.substr(0, line.find(':')), character.substr(0, character.find(':')));
}

TEST_P(EitherStream, BlanksAndCrsAreCharacters)
{
    over_every_buffer(" \t\rx", [&](text_channel& channel) {
        EXPECT_EQ(get_character(channel), ' ');
        EXPECT_EQ(get_character(channel), '\t');
        EXPECT_EQ(get_character(channel), '\r');
        EXPECT_EQ(channel.col, 4);
        EXPECT_EQ(channel.line, 1);
    });
}

TEST_P(EitherStream, SkipLineConsumesThroughTheLf)
{
    over_every_buffer("abc\ndef\n", [&](text_channel& channel) {
        channel.col = 3;
        console::skip_line(&channel, 1);
        EXPECT_EQ(channel.col, 1);
        EXPECT_EQ(channel.line, 2);
        EXPECT_EQ(rest_of(channel), "def\n");
    });
}

TEST_P(EitherStream, SkipLineDiscardsSpacingLines)
{
    over_every_buffer("a\n\nc\nd\n", [&](text_channel& channel) {
        console::skip_line(&channel, 3);
        EXPECT_EQ(channel.line, 4);
        EXPECT_EQ(rest_of(channel), "d\n");
    });
}

TEST_P(EitherStream, SkipLineAtTheEndIsAnEndError)
{
    over_every_buffer("", [&](text_channel& channel) {
        EXPECT_TRUE(raises(failure_kind::end_error, [&] { console::skip_line(&channel, 1); }));
        EXPECT_EQ(channel.line, 1);
        EXPECT_EQ(channel.col, 1);
    });
}

TEST_P(EitherStream, SkipLineEndsALastLineWithoutLf)
{
    over_every_buffer("abc", [&](text_channel& channel) {
        console::skip_line(&channel, 1);
        EXPECT_EQ(channel.col, 1);
        EXPECT_TRUE(raises(failure_kind::end_error, [&] { console::skip_line(&channel, 1); }));
    });
}

TEST_P(EitherStream, SkipLineBelowOneConsumesNothing)
{
    for (int spacing : {0, -1}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        over_every_buffer("abc\n", [&](text_channel& channel) {
            EXPECT_TRUE(raises(failure_kind::constraint_error, [&] { console::skip_line(&channel, spacing); }));
            EXPECT_EQ(channel.line, 1);
            EXPECT_EQ(rest_of(channel), "abc\n");
        });
    }
}

TEST_P(EitherStream, CrCountsOnlyBeforeALineFeed)
{
    struct cr_case {
        std::string_view input;
        std::string_view read;
    };
    for (cr_case row : {cr_case{"a\r\nb", "a\nb"}, cr_case{"a\rb", "a\rb"}, cr_case{"a\r", "a\r"},
             cr_case{"\r\r\n", "\r\n"}, cr_case{"\r\rx", "\r\rx"}, cr_case{"\r\n\r\n", "\n\n"}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.input)));
        over_every_buffer(row.input, [&](text_channel& channel) { EXPECT_EQ(rest_of(channel), row.read); });
    }
}

TEST_P(EitherStream, CrLfEndsALineForGetAndSkipLine)
{
    over_every_buffer("\r\nx\r\ny\r\n", [&](text_channel& channel) {
        EXPECT_EQ(get_character(channel), 'x');
        EXPECT_EQ(channel.line, 2);
        console::skip_line(&channel, 1);
        EXPECT_EQ(channel.line, 3);
        EXPECT_EQ(rest_of(channel), "y\n");
    });
}

// A CR that ends a literal stays unread, whether the byte after it is in the
// same window or the next; both must come back in their order.
TEST_P(EitherStream, RestAfterLiteralAndCrKeepsOrder)
{
    struct cr_case {
        std::string_view input;
        std::string_view unread;
    };
    for (cr_case row :
        {cr_case{"12\rx", "\rx"}, cr_case{"12\r", "\r"}, cr_case{"12\r\r\n", "\r\n"}, cr_case{"12\r3\n", "\r3\n"}}) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.input)));
        over_every_buffer(row.input, [&](text_channel& channel) {
            EXPECT_EQ(get_integer(channel), 12);
            EXPECT_EQ(rest_of(channel), row.unread);
        });
    }
}

TEST_P(EitherStream, ReadOnAnOutputIsAModeError)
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
    Input, EitherStream, testing::ValuesIn(testing_support::every_input_kind), testing_support::test_name_of);

TEST(Input, FormFeedIsAPageMarkOnARegularFile)
{
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(input_kind::regular_file, "a\f\fz", size);
        text_channel& channel = input.channel;
        channel.line = 4;
        EXPECT_EQ(get_character(channel), 'a');
        EXPECT_EQ(get_character(channel), 'z');
        EXPECT_EQ(channel.page, 3);
        EXPECT_EQ(channel.line, 1);
        EXPECT_EQ(channel.col, 3);
    }
}

TEST(Input, FormFeedIsAnOrdinaryCharacterOnAPipe)
{
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(input_kind::pipe, "\fz", size);
        text_channel& channel = input.channel;
        EXPECT_EQ(get_character(channel), '\f');
        EXPECT_EQ(channel.page, 1);
        EXPECT_EQ(channel.col, 2);
    }
}

// What skip_line does with the page mark or end of input after the line
// feed it passes: a regular file can be read ahead, so a page mark (or the
// end of input) there ends the page; a pipe must not wait for more.
struct skip_line_page_case {
    const char* name;
    input_kind kind;
    const char* bytes;
    int line_before;
    int page_after;
    int line_after;
    const char* rest;
};

constexpr skip_line_page_case skip_line_page_cases[] = {
    {"file: a page mark starting the next line is consumed", input_kind::regular_file, "a\n\fb\n", 7, 2, 1, "b\n"},
    {"file: any other first character is left", input_kind::regular_file, "a\nb\n", 1, 1, 2, "b\n"},
    {"file: the end of input ends the page", input_kind::regular_file, "abc\n", 5, 2, 1, ""},
    {"pipe: a page mark after the line feed is left", input_kind::pipe, "a\n\fb\n", 1, 1, 2, "\fb\n"},
};

TEST(Input, SkipLineCountsAPageMarkOnlyOnAFile)
{
    for (const skip_line_page_case& row : skip_line_page_cases) {
        for (std::size_t size : testing_support::every_buffer_size) {
            SCOPED_TRACE(std::string(row.name) + ", stream buffer of " + std::to_string(size) + " bytes");
            auto input = input_holding(row.kind, row.bytes, size);
            text_channel& channel = input.channel;
            channel.line = row.line_before;
            console::skip_line(&channel, 1);
            EXPECT_EQ(channel.page, row.page_after);
            EXPECT_EQ(channel.line, row.line_after);
            EXPECT_EQ(rest_of(channel), row.rest);
        }
    }
}

// Over a terminal or a pipe the next line may not have been typed yet: a read
// past the line feed would wait for it.  The pipe here fails such a read.
TEST(Input, SkipLineOnAPipeReturnsAtTheLineFeed)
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
        {"take", [](text_channel& channel) { channel.window.take(channel.stream); }},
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

// The reader of a shared file that comes after the channel.
namespace following {

// Whatever is left in `stream`, as whoever reads it next sees it.
std::string rest_of_stream(std::FILE* stream)
{
    std::string rest;
    for (int code = std::fgetc(stream); code != EOF; code = std::fgetc(stream))
        rest.push_back(static_cast<char>(code));
    return rest;
}

struct following_case {
    std::string_view name;
    std::string input;
    // Integer reads (try_get) before the channel is closed.
    int reads;
    std::string left;
};

// Each case over every buffer size, and over an unbuffered stream, whose
// read-ahead glibc does not give back at exit by itself.
void expect_left_after_close(const following_case& row)
{
    std::vector<std::size_t> sizes(
        testing_support::every_buffer_size.begin(), testing_support::every_buffer_size.end());
    sizes.push_back(0);
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size == 0 ? std::string("unbuffered") : "stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(input_kind::regular_file, row.input, size == 0 ? 4096 : size);
        if (size == 0)
            std::setvbuf(input.channel.stream, nullptr, _IONBF, 0);
        for (int turn = 0; turn < row.reads; ++turn)
            console::try_get(input.channel);
        console::close(&input.channel);
        const auto consumed = static_cast<long>(row.input.size() - row.left.size());
        // Where another process sharing the file reads on, whatever the
        // stream still holds.
        EXPECT_EQ(::lseek(::fileno(input.channel.stream), 0, SEEK_CUR), consumed);
        EXPECT_EQ(std::ftell(input.channel.stream), consumed);
        EXPECT_EQ(rest_of_stream(input.channel.stream), row.left);
    }
}

// As in `{ sorted-list; cat; } < file`: a closed channel gives back what it
// read ahead and did not consume, a carriage return that an earlier window
// held included, so the next reader of the file starts right after it.
TEST(FollowingReader, StartsRightAfterWhatTheChannelConsumed)
{
    const following_case cases[] = {
        {"blank_after_the_literal", "7 REST\n", 1, " REST\n"},
        {"line_feed_after_the_literal", "7\nREST\n", 1, "\nREST\n"},
        {"crlf_after_the_literal", "7\r\nREST\n", 1, "\r\nREST\n"},
        {"lone_carriage_return_after_the_literal", "7\rx", 1, "\rx"},
        {"carriage_return_last_in_input", "7\r", 1, "\r"},
        {"lone_carriage_return_where_a_literal_was_looked_for", " \rx\n", 1, "\rx\n"},
        {"carriage_return_last_after_a_line_end", "5\n\r", 2, "\r"},
        {"seventh_literal_then_crlf", "1\n2\n3\n4\n5\n6\n7\r\nrest\n", 7, "\r\nrest\n"},
        {"seventh_literal_then_lone_cr_at_end", "1\n2\n3\n4\n5\n6\n7\r", 7, "\r"},
        {"everything_consumed", "7", 1, ""},
    };
    for (const following_case& row : cases) {
        SCOPED_TRACE(std::string(row.name));
        expect_left_after_close(row);
    }
}

} // namespace following

} // namespace
