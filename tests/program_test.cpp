// The whole dialogue, run as a user runs it, with standard input as a pipe
// and as a regular file; exact bytes of standard output and the status.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace testing_support;

class Dialogue : public ::testing::TestWithParam<input_kind> {
protected:
    run_result run(const std::string& input, std::vector<std::string> arguments = {})
    {
        run_options options;
        options.input = input;
        options.kind = GetParam();
        options.arguments = std::move(arguments);
        return run_program(options);
    }

    void expect_complete_run(const std::string& input, const std::string& expected_output)
    {
        run_result result = run(input);
        EXPECT_EQ(result.output, expected_output);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exit_status, 0);
    }
};

// A turn of a session: the list shown after an entry, or `rejected`, the
// error line of an entry that is not an integer.
using turn = std::vector<std::int32_t>;
const turn rejected;

struct complete_run {
    const char* name;
    std::string input;
    std::vector<turn> turns;
};

std::string session_of(const std::vector<turn>& turns)
{
    std::string output = banner_line;
    for (const turn& shown : turns)
        output += shown.empty() ? error_line : list_line(shown);
    return output + closing;
}

const std::string overlong = std::string(300, '0') + "42";
const std::string longest = std::string(253, '0') + "42";

TEST_P(Dialogue, ShowsTheListAfterEveryEntry)
{
    const complete_run runs[] = {
        {"worked_run_with_one_malformed_line", "5\n3\nx\n8\n3\n-1\n10\n0\n",
            {{5}, {3, 5}, rejected, {3, 5, 8}, {3, 3, 5, 8}, {-1, 3, 3, 5, 8}, {-1, 3, 3, 5, 8, 10},
                {-1, 0, 3, 3, 5, 8, 10}}},
        {"equal_values_go_behind_their_equals", "4\n4\n4\n4\n4\n4\n4\n",
            {{4}, {4, 4}, {4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4}}},
        {"decreasing_input_becomes_the_front_each_time", "7 6 5 4 3 2 1\n",
            {{7}, {6, 7}, {5, 6, 7}, {4, 5, 6, 7}, {3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}}},
        {"increasing_input_is_walked_to_the_end", "1\n2\n3\n4\n5\n6\n7\n",
            {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}}},
        // Signed comparison: the negative extreme sorts first, the positive last.
        {"value_equal_to_the_first_does_not_become_the_first",
            "2\n-2147483648\n2147483647\n2\n-2147483648\n0\n2147483647\n",
            {{2}, {INT32_MIN, 2}, {INT32_MIN, 2, INT32_MAX}, {INT32_MIN, 2, 2, INT32_MAX},
                {INT32_MIN, INT32_MIN, 2, 2, INT32_MAX}, {INT32_MIN, INT32_MIN, 0, 2, 2, INT32_MAX},
                {INT32_MIN, INT32_MIN, 0, 2, 2, INT32_MAX, INT32_MAX}}},
        {"several_integers_on_one_line_are_taken_one_per_turn", "4 2 9\n1\t8 16#FF# -1E2\n",
            {{4}, {2, 4}, {2, 4, 9}, {1, 2, 4, 9}, {1, 2, 4, 8, 9}, {1, 2, 4, 8, 9, 255}, {-100, 1, 2, 4, 8, 9, 255}}},
        {"letters_after_an_integer_are_rejected_on_the_next_turn", "12abc 99\n1\n2\n3\n4\n5\n6\n",
            {{12}, rejected, {1, 12}, {1, 2, 12}, {1, 2, 3, 12}, {1, 2, 3, 4, 12}, {1, 2, 3, 4, 5, 12},
                {1, 2, 3, 4, 5, 6, 12}}},
        {"empty_lines_at_a_prompt_write_nothing", "\n\n  \t\n1\n\n2\n3\n4\n5\n6\n7\n",
            {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}}},
        // Regression: a file saved with CR LF line ends showed an error line
        // after every entry.
        {"lines_ended_by_carriage_return_and_line_feed_read_as_lines", "42\r\nx\r\n1\r\n2 3\r\n4\r\n5\r\n6\r\n",
            {{42}, rejected, {1, 42}, {1, 2, 42}, {1, 2, 3, 42}, {1, 2, 3, 4, 42}, {1, 2, 3, 4, 5, 42},
                {1, 2, 3, 4, 5, 6, 42}}},
        // A CR that does not end its line with the LF after it is a character
        // of the line, on every platform: text mode takes the pair after it.
        {"carriage_return_before_a_line_end_is_rejected", "1\r\r\n2\n3\n4\n5\n6\n7\n8\n",
            {{1}, rejected, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6},
                {1, 2, 3, 4, 5, 6, 7}}},
        {"carriage_return_before_two_line_ends_is_rejected", "1\r\r\n\r\n2\n3\n4\n5\n6\n7\n8\n",
            {{1}, rejected, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6},
                {1, 2, 3, 4, 5, 6, 7}}},
        {"digits_equal_to_their_base_are_rejected", "8#8#\n2#2#\n10#A#\n1\n2\n3\n4\n5\n6\n7\n",
            {rejected, rejected, rejected, {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6},
                {1, 2, 3, 4, 5, 6, 7}}},
        {"malformed_and_out_of_range_entries_are_asked_for_again",
            "2147483648\n-2147483649\n1__0\n16#FF:\n8#9#\n3E9\n- 5\n1E-1\n.5\n1\n2\n3\n4\n5\n6\n7\n",
            {rejected, rejected, rejected, rejected, rejected, rejected, rejected, rejected, rejected, {1}, {1, 2},
                {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}}},
        {"a_blank_at_the_start_of_a_later_line_is_passed_over", "1\n 2\n3\n4\n5\n6\n7\n",
            {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}}},
        // Regression: 300 zeros and 42 were read as 2 from the part of the
        // literal that fits the 255-character buffer.
        {"overlong_literal_is_rejected_not_truncated", overlong + "\n" + longest + "\n1\n2\n3\n4\n5\n6\n",
            {rejected, {42}, {1, 42}, {1, 2, 42}, {1, 2, 3, 42}, {1, 2, 3, 4, 42}, {1, 2, 3, 4, 5, 42},
                {1, 2, 3, 4, 5, 6, 42}}},
    };
    for (const complete_run& row : runs) {
        SCOPED_TRACE(row.name);
        expect_complete_run(row.input, session_of(row.turns));
    }
}

TEST_P(Dialogue, LongCrLfLinesReadAsLfLines)
{
    // Literals that fill the 255-character buffer, and overlong ones of up
    // to 7 KB, so that the digits run across the edges of the stream's own
    // 4 KB buffer; the first line's CR is the last byte of the first 4096
    // and its LF the first of the next.
    std::string input = std::string(4095, '1') + "\r\n";
    std::vector<turn> turns = {rejected};
    turn shown;
    for (std::int32_t value = 1; value <= 7; ++value) {
        std::string digits = std::to_string(value);
        input += std::string(255 - digits.size(), '0') + digits + "\r\n";
        shown.push_back(value);
        turns.push_back(shown);
        if (value < 7) {
            input += std::string(1000 * static_cast<std::size_t>(value) + 3, '9') + "\r\n";
            turns.push_back(rejected);
        }
    }
    expect_complete_run(input, session_of(turns));
}

TEST_P(Dialogue, EachValueIsRightAlignedInItsField)
{
    run_result result = run("5\n-1\n0\n0\n0\n0\n0\n");
    EXPECT_NE(result.output.find(list_line({5})), std::string::npos);
    EXPECT_NE(result.output.find(list_line({-1, 5})), std::string::npos);
}

TEST_P(Dialogue, ExtremesFillTheirFields)
{
    run_result result = run("-2147483648\n-2147483648\n2147483647\n0\n0\n0\n0\n");
    EXPECT_NE(result.output.find(prompt + "-2147483648-2147483648" + line_end()), std::string::npos);
    EXPECT_NE(result.output.find("-2147483648-2147483648 2147483647" + line_end()), std::string::npos);
}

TEST_P(Dialogue, ArgumentsChangeNothing)
{
    const std::string input = "5\n3\nx\n8\n3\n-1\n10\n0\n";
    run_result plain = run(input);
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string>{"--help"}, {"-", "1", "2", ""}, {"x\ny", "--version", "/dev/null"}}) {
        run_result with_arguments = run(input, arguments);
        EXPECT_EQ(with_arguments.output, plain.output);
        EXPECT_EQ(with_arguments.error, plain.error);
        EXPECT_EQ(with_arguments.exit_status, plain.exit_status);
    }
}

// `text` as a text file of the platform holds it: each LF that no CR stands
// in front of is the platform's line end.
std::string as_text_file(const std::string& text)
{
    std::string file;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool lone_line_feed = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
        file += lone_line_feed ? line_end() : std::string(1, text[at]);
    }
    return file;
}

TEST(SharedInput, NextReaderStartsAfterTheLastLiteral)
{
    // As in `{ sorted-list; cat; } < file`: the blank that ended the seventh
    // literal was only looked at, so the next reader of the file gets it;
    // so too a carriage return, alone or in a CR LF pair.  On Windows the
    // file's lines end in CR LF, as its text files' do.
    const std::string first_six = as_text_file("1\n2\n3\n4\n5\n6\n");
    // The second seventh literal has the most characters a literal may have
    // and runs across the edge of the stream's first 4 KB; after the third
    // the rest's first byte is the last of the first 4 KB.
    const std::string across_the_buffer = as_text_file(std::string(3900, '\n')) + std::string(254, '0') + "7";
    const std::size_t room = 4095 - first_six.size() - 1;
    const std::string up_to_the_block_edge
        = std::string(room % line_end().size(), ' ') + as_text_file(std::string(room / line_end().size(), '\n')) + "7";
    for (const std::string& seventh : {std::string("7"), across_the_buffer, up_to_the_block_edge}) {
        for (const char* rest : {" REST\n", "\nREST\n", "x", "", "\r\nREST\n", "\rx", "\r", "\r\n"}) {
            SCOPED_TRACE(testing::PrintToString(std::string(rest)) + " after a seventh literal of "
                + std::to_string(seventh.size()) + " bytes");
            run_options options;
            options.input = first_six + seventh + as_text_file(rest);
            options.kind = input_kind::regular_file;
            run_result result = run_program(options);
            EXPECT_EQ(result.exit_status, 0);
            EXPECT_EQ(result.unread_input, as_text_file(rest));
        }
    }
}

// A file whose lines end in LF alone: a Windows C runtime, which reads it
// in text mode, counts each LF still in its read-ahead as a CR LF pair when
// the stream is sought where it stands, so there the next reader starts that
// many bytes early, as the Windows manual page says; elsewhere it starts
// right after the last literal.
TEST(SharedInput, AnLfFileIsReadNextEarlyOnlyOnWindows)
{
    const bool text_mode = line_end() == "\r\n";
    for (const std::string rest : {"\nrest\n", " rest", "\n\n\n"}) {
        SCOPED_TRACE(testing::PrintToString(rest));
        run_options options;
        options.input = "1\n2\n3\n4\n5\n6\n7" + rest;
        options.kind = input_kind::regular_file;
        run_result result = run_program(options);
        EXPECT_EQ(result.exit_status, 0);
        auto early = text_mode ? static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) : 0;
        EXPECT_EQ(result.unread_input, options.input.substr(options.input.size() - rest.size() - early));
    }
}

// Input that arrives in reads of different sizes, as a pipe delivers what
// is written apart, so that a read ends where a shorter one ends the window.
struct piecewise_run {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<turn> turns;
};

TEST(PipeInput, UnevenReadsReadAsOne)
{
    const piecewise_run runs[] = {
        // The stream's first read ends inside a digit run past the longest
        // literal, the second holds only digits.
        {"digit_run_past_the_longest_literal_is_rejected",
            {"1" + std::string(4095, '0'), std::string(100, '0'), "\n1\n2\n3\n4\n5\n6\n7\n"},
            {rejected, {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6},
                {1, 2, 3, 4, 5, 6, 7}}},
        // A CR that ends one read pairs only with an LF that comes after it,
        // not with an LF left in the buffer by an earlier, longer read.
        {"carriage_return_at_the_end_of_a_read_before_a_digit", {"1\n\n\n", "\n\r", "2\n3\n4\n5\n6\n7\n8\n"},
            {{1}, rejected, {1, 3}, {1, 3, 4}, {1, 3, 4, 5}, {1, 3, 4, 5, 6}, {1, 3, 4, 5, 6, 7},
                {1, 3, 4, 5, 6, 7, 8}}},
    };
    for (const piecewise_run& row : runs) {
        SCOPED_TRACE(row.name);
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        run_options options;
        options.input_path = "/proc/self/fd/" + std::to_string(ends[0]);
        options.while_running = [&](pid_t) {
            for (const std::string& piece : row.pieces) {
                ASSERT_EQ(::write(ends[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
                // Time for the program to read it before the next arrives.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ::close(ends[1]);
        };
        run_result result = run_program(options);
        ::close(ends[0]);
        EXPECT_EQ(result.output, session_of(row.turns));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.exit_status, 0);
    }
}

// The same with standard input unbuffered (stdbuf -i0): the C library then
// holds no read-ahead that its exit would move the file's offset back over,
// so the program must leave the offset right after the seventh literal.
TEST(SharedInput, UnbufferedStdinLeavesTheRest)
{
    const char* const stdbuf = "/usr/bin/stdbuf";
    if (line_end() == "\r\n")
        GTEST_SKIP() << "stdbuf unbuffers the streams of a Linux program's C library, not the Windows C runtime's";
    if (launcher() != launcher_kind::none)
        GTEST_SKIP() << "stdbuf's preloaded library would reach the launcher, not the program";
    if (built_with_address_sanitizer())
        GTEST_SKIP() << "AddressSanitizer must be the first library the program loads, and stdbuf preloads its own";
    if (::access(stdbuf, X_OK) != 0)
        GTEST_SKIP() << "stdbuf (package coreutils) is not installed";
    std::vector<std::string> command = {stdbuf, "-i0"};
    command.insert(command.end(), program_command().begin(), program_command().end());
    for (const char* rest : {"\nrest\n", "\r\nrest\n", "\rrest\n", " rest\n", "\r", ""}) {
        SCOPED_TRACE(testing::PrintToString(std::string(rest)));
        run_options options;
        options.input = std::string("1\n2\n3\n4\n5\n6\n7") + rest;
        options.kind = input_kind::regular_file;
        run_result result = run_program(command, options);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.unread_input, rest);
    }
}

INSTANTIATE_TEST_SUITE_P(Stdin, Dialogue, ::testing::ValuesIn(every_input_kind), test_name_of);

} // namespace
