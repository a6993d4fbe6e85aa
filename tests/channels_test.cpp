// The channels: ending a partly written line, closing one channel and all
// of them, the set-up of the standard channels, and the counters that stop
// at the largest count.
#include "console/channels.hpp"
#include "console/closing.hpp"
#include "console/integer_input.hpp"
#include "console/output.hpp"
#include "support/stream_fixture.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace testing_support;
using console::failure_kind;
using console::file_mode;
using console::text_channel;

// The column decides: a fresh channel stands at column 1, so its line is empty and gets no line
// end. Any later column means that something was written on the line.
TEST(Channels, TerminateLineEndsOnlyAPartlyWrittenLine)
{
    output_file out;
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "");

    console::put(out.channel, std::string_view("The program has ended"));
    // The column is that of the next character, one more than the count written: 21 characters
    // from column 1 leave it at 22.
    EXPECT_EQ(out.channel.col, 22);
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "The program has ended\n");
    // The first call must have put the column back to its start, or this one would add an empty
    // line.
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "The program has ended\n");
}

TEST(Channels, TerminateLineWritesNothingOnAChannelThatIsRead)
{
    output_file out(file_mode::in_file);
    // Column 9 would call for a line end on a written channel, so only the mode can hold it back
    // here.
    out.channel.col = 9;
    console::terminate_line(&out.channel);
    EXPECT_EQ(out.written(), "");
}

TEST(Channels, NoChannelIsAStatusError)
{
    // A null channel is refused by raising, before anything is read through the pointer.
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::terminate_line(nullptr); }));
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::close(nullptr); }));
}

TEST(Channels, CloseEndsTheLineAndKeepsTheStream)
{
    // Declared ahead of the local channels, so it is destroyed after them; the global pointers set
    // below take the addresses of those locals.
    saved_channel_state saved;
    output_file out;
    output_file other;
    console::current_output = &out.channel;
    console::current_error = &other.channel;
    // A line feed inside the text is written like any other character and does not start a new
    // line in the channel's count, so the close below still finds a partly written line and adds a
    // second line feed.
    console::put(out.channel, std::string_view("ab\n"));

    console::close(&out.channel);
    EXPECT_EQ(out.written(), "ab\n\n");
    // Only the current pointer that refers to the closed channel is cleared; the one for errors
    // names another channel and stays.
    EXPECT_EQ(console::current_output, nullptr);
    EXPECT_EQ(console::current_error, &other.channel);
    // The put without a channel goes through current_output, which is now null, so it raises
    // instead of writing.
    EXPECT_TRUE(raises(failure_kind::status_error, [] { console::put(std::string_view("x")); }));

    // Closing a channel leaves its C stream open, so whoever owns the stream can still write to it
    // and must close it.
    EXPECT_NE(std::fputs("still open", out.channel.stream), EOF);
    EXPECT_EQ(out.written(), "ab\n\nstill open");
}

TEST(Channels, ClosingAReadChannelWritesNothing)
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
TEST(Channels, CloseAllStopsAtALineThatCannotEnd)
{
    saved_channel_state saved;
    output_file first;
    auto full = refusing_output();
    output_file last;
    // All three channels stand at column 2 and so need a line end; without that, the empty output
    // of the last one would not show that the walk never reached it.
    first.channel.col = 2;
    full.channel.col = 2;
    last.channel.col = 2;
    first.channel.next_open = &full.channel;
    full.channel.next_open = &last.channel;
    console::open_files = &first.channel;
    console::current_output = &full.channel;

    EXPECT_TRUE(raises(failure_kind::device_error, [] { console::close_all_channels(); }));
    EXPECT_EQ(first.written(), "\n");
    // The head has moved past the first channel, which closed, and rests on the one that failed,
    // with its link to the last intact.
    EXPECT_EQ(console::open_files, &full.channel);
    EXPECT_EQ(full.channel.next_open, &last.channel);
    // The current pointer is cleared even though the line end of its channel was refused.
    EXPECT_EQ(console::current_output, nullptr);
    EXPECT_EQ(last.written(), "");
}

// Standard input comes last on the list: what it read ahead goes back to its
// stream first, so a refused line end on the way does not keep it from a
// later reader of a shared file.
TEST(Channels, CloseAllGivesBackReadAheadAfterAFailure)
{
    saved_channel_state saved;
    auto full = refusing_output();
    auto input = input_holding(input_kind::regular_file, "7 REST\n");
    full.channel.col = 2;
    full.channel.next_open = &input.channel;
    console::open_files = &full.channel;
    // Reading the 7 must look at the character after it to know that the number has ended.
    EXPECT_TRUE(console::try_get(input.channel).valid);

    EXPECT_TRUE(raises(failure_kind::device_error, [] { console::close_all_channels(); }));
    EXPECT_EQ(console::open_files, &full.channel);
    // Offset 1 is just after the 7: the character looked at is unread again, and a later reader
    // starts at the space.
    EXPECT_EQ(std::ftell(input.channel.stream), 1);
}

TEST(Channels, CloseAllClosesInOrderAndEmptiesTheList)
{
    saved_channel_state saved;
    output_file first;
    output_file second;
    first.channel.col = 4;
    first.channel.next_open = &second.channel;
    console::open_files = &first.channel;
    // The second channel is still at column 1, so it closes without output, yet its current
    // pointer must be cleared too.
    console::current_output = &second.channel;

    console::close_all_channels();
    EXPECT_EQ(first.written(), "\n");
    EXPECT_EQ(second.written(), "");
    EXPECT_EQ(console::open_files, nullptr);
    EXPECT_EQ(console::current_output, nullptr);
}

TEST(Channels, SetUpListsTheStandardChannelsErrorFirst)
{
    saved_channel_state saved;
    // The list starts empty, so the links checked below come from the set-up alone.
    console::open_files = nullptr;
    console::set_up_standard_channels();
    EXPECT_EQ(console::current_input, &console::standard_input);
    EXPECT_EQ(console::current_output, &console::standard_output);
    EXPECT_EQ(console::current_error, &console::standard_error);
    // Closing follows this order from the head, so both outputs get their line ends before
    // standard input is reached. The links are asserted, since each check relies on the one
    // before.
    ASSERT_EQ(console::open_files, &console::standard_error);
    ASSERT_EQ(console::standard_error.next_open, &console::standard_output);
    ASSERT_EQ(console::standard_output.next_open, &console::standard_input);
    EXPECT_EQ(console::standard_input.next_open, nullptr);
    EXPECT_EQ(console::standard_input.mode, file_mode::in_file);
    EXPECT_EQ(console::standard_output.mode, file_mode::out_file);
    EXPECT_EQ(console::standard_error.mode, file_mode::out_file);
    for (const text_channel* channel :
        {&console::standard_input, &console::standard_output, &console::standard_error}) {
        EXPECT_EQ(channel->col, 1);
        EXPECT_EQ(channel->line, 1);
        EXPECT_EQ(channel->page, 1);
        EXPECT_EQ(channel->line_length, 0);
        EXPECT_EQ(channel->page_length, 0);
    }
}

struct counter_step_case {
    std::string_view name;
    int before;
    // Holding the call itself lets a row choose between the single step and the step by a count.
    std::function<void(int&)> step;
    int after;
};

// A counter near the largest int stops there instead of wrapping.
TEST(Channels, CountersStopAtTheLargestInt)
{
    // The rows sit on both sides of the limit: from INT_MAX - 3, two steps give INT_MAX - 1, three
    // reach INT_MAX exactly and four would pass it by one. The largest size_t guards against
    // narrowing the count: as an int it would become -1 and turn 5 into 4.
    const counter_step_case cases[] = {
        {"one_step_below_the_largest", INT_MAX - 1, [](int& counter) { console::advance(counter); }, INT_MAX},
        {"one_step_at_the_largest", INT_MAX, [](int& counter) { console::advance(counter); }, INT_MAX},
        {"steps_to_the_largest", INT_MAX - 3, [](int& counter) { console::advance(counter, 3); }, INT_MAX},
        {"steps_past_the_largest", INT_MAX - 3, [](int& counter) { console::advance(counter, 4); }, INT_MAX},
        {"steps_far_past_the_largest", 5,
            [](int& counter) { console::advance(counter, std::numeric_limits<std::size_t>::max()); }, INT_MAX},
        {"steps_at_the_largest", INT_MAX, [](int& counter) { console::advance(counter, 1); }, INT_MAX},
        {"steps_below_the_largest", INT_MAX - 3, [](int& counter) { console::advance(counter, 2); }, INT_MAX - 1},
    };
    for (const counter_step_case& row : cases) {
        SCOPED_TRACE(row.name);
        int counter = row.before;
        row.step(counter);
        EXPECT_EQ(counter, row.after);
    }
}

// The same through the writes that advance the column and the line.
TEST(Channels, WritesAtTheLargestColumnAndLineKeepThem)
{
    output_file out;
    // One step is left before the limit, so the second and third characters of the text find the
    // column already full.
    out.channel.col = INT_MAX - 1;
    console::put(out.channel, std::string_view("abc"));
    EXPECT_EQ(out.channel.col, INT_MAX);
    console::put(out.channel, 'd');
    EXPECT_EQ(out.channel.col, INT_MAX);
    out.channel.line = INT_MAX;
    console::new_line(out.channel, 2);
    EXPECT_EQ(out.channel.line, INT_MAX);
    // Only the counts stop: every character and both line ends still reach the stream.
    EXPECT_EQ(out.written(), "abcd\n\n");
}

} // namespace
