// Reading integer literals: which literals are accepted, their values, the
// failure for every other input, and exactly what each read leaves unread,
// over a pipe and over a regular file alike, each with stream buffers of 1,
// 2, 3, 7 and 4096 bytes, so that the window's edge falls inside every kind
// of literal.
#include "console/input.hpp"
#include "console/integer_input.hpp"
#include "support/stream_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using console::failure_kind;
using console::text_channel;
using testing_support::input_holding;
using testing_support::input_kind;
using testing_support::raises;
using testing_support::rest_of;

using testing_support::int32_max;
using testing_support::int32_min;

// One call on the channel and what it must do.
struct step {
    // `skip_line` steps let a row check how reading goes on after a failed or finished literal.
    enum class operation { get, skip_line } what = operation::get;
    // Set only for a `get` that must succeed; without it, the caller's variable must keep its old
    // value.
    std::optional<std::int32_t> value;
    // Empty when the call must succeed. For `try_get`, data_error here means an entry that is not
    // valid, not an exception.
    std::optional<failure_kind> failure;
};

// A read that must succeed with this value.
step gives(std::int32_t value)
{
    return {step::operation::get, value, std::nullopt};
}
// A read that must fail in this way and store nothing.
step get_fails(failure_kind kind)
{
    return {step::operation::get, std::nullopt, kind};
}
// A `skip_line` that must succeed; it has no value to compare, so it also checks that the item
// stays as it was.
step skips()
{
    return {step::operation::skip_line, std::nullopt, std::nullopt};
}
step skip_fails(failure_kind kind)
{
    return {step::operation::skip_line, std::nullopt, kind};
}

// These two are steps for the table, not the exception class `console::data_error` caught further
// down. The table copies them, so they must be initialized before `read_cases()` first runs.
const step data_error = get_fails(failure_kind::data_error);
const step end_error = get_fails(failure_kind::end_error);

// The steps run in order on one channel, so each meets what the one before it left. The unread
// text is compared once, after the last step.
struct read_case {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    std::string input;
    std::vector<step> steps;
    // In the form `rest_of` gives it, where a CR LF pair comes back as a single line feed:
    // "42\r\n" leaves "\n" here.
    std::string unread;
};

// GoogleTest finds this by the argument's type and shows the row's name in its messages instead of
// the object's raw contents.
void PrintTo(const read_case& row, std::ostream* out)
{
    *out << row.name;
}

// Leading zeros lengthen a literal without changing its value, which lets a row probe the length
// limit alone. After a 1 they make a large value instead.
std::string zeros(std::size_t count)
{
    return std::string(count, '0');
}

const std::vector<read_case>& read_cases()
{
    static const std::vector<read_case> cases = {
        {"blank_then_42", " 42\n", {gives(42)}, "\n"},
        {"minus_7", "-7\n", {gives(-7)}, "\n"},
        {"plus_7", "+7\n", {gives(7)}, "\n"},
        {"underscore_between_digits", "1_000\n", {gives(1000)}, "\n"},
        {"two_underscores_in_a_row", "1__0\n", {data_error}, "_0\n"},
        {"underscore_ends_the_digits", "1_\n", {data_error}, "\n"},
        {"underscore_before_the_base", "1_#1#\n", {data_error}, "\n"},
        {"based_upper_case", "16#FF#\n", {gives(255)}, "\n"},
        {"based_lower_case", "16#ff#\n", {gives(255)}, "\n"},
        {"based_with_colons", "16:FF:\n", {gives(255)}, "\n"},
        {"based_closed_by_other_mark", "16#FF:\n", {data_error}, ":\n"},
        {"binary", "2#101#\n", {gives(5)}, "\n"},
        {"digit_not_below_the_base", "8#9#\n", {data_error}, "\n"},
        {"digit_equal_to_the_base_8", "8#8#\n", {data_error}, "\n"},
        {"digit_equal_to_the_base_2", "2#2#\n", {data_error}, "\n"},
        {"digit_equal_to_the_base_10", "10#A#\n", {data_error}, "\n"},
        {"largest_digit_of_the_base", "8#7#\n", {gives(7)}, "\n"},
        {"hex_digit_e_in_a_based_form", "16#E5#\n", {gives(229)}, "\n"},
        {"based_with_exponent", "16#1#E2\n", {gives(256)}, "\n"},
        {"based_with_underscore", "2#1_0#\n", {gives(2)}, "\n"},
        {"based_underscore_last", "16#F_#\n", {data_error}, "\n"},
        {"exponent", "1E3\n", {gives(1000)}, "\n"},
        {"exponent_lower_case_with_plus", "1e+2\n", {gives(100)}, "\n"},
        {"negative_exponent_read_whole", "1E-1\n", {data_error}, "\n"},
        {"exponent_without_digits", "1E\n", {data_error}, "\n"},
        {"exponent_plus_without_digits", "1E+\n", {data_error}, "\n"},
        {"zero_with_huge_exponent", "0E99\n", {gives(0)}, "\n"},
        {"exponent_overflow", "1E99\n", {data_error}, "\n"},
        {"exponent_reaching_the_top", "2E9\n", {gives(2000000000)}, "\n"},
        {"exponent_out_of_range", "3E9\n", {data_error}, "\n"},
        {"exponent_with_underscore", "2E0_9\n", {gives(2000000000)}, "\n"},
        {"letters_after_a_literal", "12abc\n", {gives(12), data_error}, "abc\n"},
        {"letters_only", "abc\n", {data_error}, "abc\n"},
        {"decimal_point", "5.5\n", {gives(5), data_error}, ".5\n"},
        {"three_literals_on_one_line", "4 2 9\n", {gives(4), gives(2), gives(9)}, "\n"},
        {"sign_then_blank", "- 5\n", {data_error}, " 5\n"},
        {"sign_alone_at_end_of_input", "-", {data_error}, ""},
        {"base_character_last", "16#\n", {data_error}, "\n"},
        {"empty_based_part", "16##\n", {data_error}, "\n"},
        {"magnitude_overflow", "99999999999\n", {data_error}, "\n"},
        {"largest", "2147483647\n", {gives(int32_max)}, "\n"},
        {"one_past_largest", "2147483648\n", {data_error}, "\n"},
        {"smallest", "-2147483648\n", {gives(int32_min)}, "\n"},
        {"one_below_smallest", "-2147483649\n", {data_error}, "\n"},
        {"largest_magnitude_of_32_bits", "4294967295\n", {data_error}, "\n"},
        {"based_largest", "16#7FFF_FFFF#\n", {gives(int32_max)}, "\n"},
        {"sign_applies_to_the_based_form", "-16#8000_0000#\n", {gives(int32_min)}, "\n"},
        {"based_one_past_largest", "16#8000_0000#\n", {data_error}, "\n"},
        {"based_magnitude_overflow", "16#1_0000_0000#\n", {data_error}, "\n"},
        {"base_above_16", "17#1#\n", {data_error}, "\n"},
        {"base_below_2", "1#0#\n", {data_error}, "\n"},
        {"empty_line_first", "\n3\n", {gives(3)}, "\n"},
        {"blanks_and_tabs_line_first", " \t \n\t8\n", {gives(8)}, "\n"},
        {"crlf_line_end", "42\r\n", {gives(42)}, "\n"},
        {"crlf_line_end_then_the_end", "42\r\n", {gives(42), end_error}, ""},
        {"crlf_lines_then_next_literal", "42\r\n\r\n 7\r\n", {gives(42), gives(7), end_error}, ""},
        {"lone_cr_before_a_literal", "\r7\n", {data_error, skips(), end_error}, ""},
        {"lone_cr_after_a_line_end", "\n\r7\n", {data_error}, "\r7\n"},
        {"carriage_return_last_in_input", "5\r", {gives(5), data_error}, "\r"},
        {"cr_before_a_crlf_pair", "1\r\r\n", {gives(1), data_error, skips(), end_error}, ""},
        {"byte_255_is_not_end_of_input", "\xFF\n", {data_error}, "\xFF\n"},
        {"empty_input", "", {end_error}, ""},
        {"only_blanks_and_empty_lines", "  \n\n\t\n", {end_error}, ""},
        {"last_literal_without_line_feed", "42", {gives(42), end_error}, ""},
        {"exponent_mark_last_in_input", "1E", {data_error, skip_fails(failure_kind::end_error)}, ""},
        {"letter_last_in_input", "x", {data_error, skips(), end_error}, ""},
        {"skip_line_after_an_error", "1__0\n7\n", {data_error, skips(), gives(7)}, "\n"},
        // Keeping part of an overlong literal would give a wrong value.
        {"overlong_rejected_not_cut", zeros(300) + "42\n", {data_error}, "\n"},
        {"literal_one_past_the_buffer", zeros(254) + "42\n", {data_error}, "\n"},
        {"literal_filling_the_buffer", zeros(253) + "42\n", {gives(42)}, "\n"},
        {"closing_mark_fills_the_buffer", zeros(250) + "16#F#\n", {gives(15)}, "\n"},
        {"closing_mark_past_the_buffer", zeros(251) + "16#F#\n", {data_error}, "\n"},
        {"overlong_then_next_literal", zeros(256) + " 5\n", {data_error, gives(5)}, "\n"},
        {"overlong_ended_below_0", zeros(300) + "/\n", {data_error}, "/\n"},
        {"overlong_based_literal", "16#" + std::string(300, 'F') + "#\n", {data_error}, "\n"},
        // Past the longest literal, digits pass 256 bytes at once: this one,
        // longer than a window of 4096 bytes, ends on the last byte of the
        // next window's first 256.
        {"overlong_ended_at_a_block_end", zeros(4096 + 255) + "/\n", {data_error}, "/\n"},
        {"overlong_based_ended_above_f", "16#" + std::string(150, 'a') + std::string(150, 'F') + "G#\n", {data_error},
            "G#\n"},
        // An exponent far past any that could matter is held, not wrapped.
        {"zero_scaled_past_32_bits", "0E99999999999\n", {gives(0)}, "\n"},
        {"exponent_past_32_bits", "1E4294967298\n", {data_error}, "\n"},
        {"based_zero_scaled_past_32_bits", "16#0#E99999999999\n", {gives(0)}, "\n"},
        // The sign applies after the scaling: 2**31 fits only as a negative.
        {"smallest_by_exponent", "-2#1#E31\n", {gives(int32_min)}, "\n"},
        {"one_past_largest_by_exponent", "2#1#E31\n", {data_error}, "\n"},
        {"exponent_of_32_in_base_2", "2#1#E32\n", {data_error}, "\n"},
        {"exponent_past_the_range", "4E9\n", {data_error}, "\n"},
        {"based_decimal_with_exponent", "10#12#E1\n", {gives(120)}, "\n"},
        {"exponent_zero", "7e0\n", {gives(7)}, "\n"},
        {"exponent_with_plus", "1E+3\n", {gives(1000)}, "\n"},
        {"underscore_before_the_exponent", "1_E2\n", {data_error}, "\n"},
        {"underscore_ends_the_exponent", "1E1_\n", {data_error}, "\n"},
        {"two_underscores_in_exponent", "1E1__0\n", {data_error}, "_0\n"},
        {"base_zero", "0#0#\n", {data_error}, "\n"},
        {"sign_alone", "+\n", {data_error}, "\n"},
        {"two_signs", "+-7\n", {data_error}, "-7\n"},
        {"underscore_after_the_sign", "+_1\n", {data_error}, "_1\n"},
        {"underscore_after_the_minus", "-_1 2\n", {data_error}, "_1 2\n"},
        {"minus_zero", "-0\n", {gives(0)}, "\n"},
        {"underscore_first", "_1\n", {data_error}, "_1\n"},
        {"underscore_first_in_based_part", "16#_F#\n", {data_error}, "_F#\n"},
        {"empty_based_part_then_exponent", "16##E2\n", {data_error}, "\n"},
        {"based_with_negative_exponent", "16#1#E-2\n", {data_error}, "\n"},
        {"too_big_digit_after_underscore", "2#1_F#\n", {data_error}, "\n"},
        {"base_past_32_bits", "99999999999#1#\n", {data_error}, "\n"},
        {"literal_wider_than_64_bits", zeros(27) + "42\n", {gives(42)}, "\n"},
        {"past_range_wider_than_64_bits", "1" + zeros(27) + "\n", {data_error}, "\n"},
        // A value that passes 2**64 inside one stretch of digits is out of
        // range, not wrapped (wrapped, these read as 0, 5 and 0).
        {"decimal_passing_2_to_the_64", "18446_744073709551616\n", {data_error}, "\n"},
        {"based_passing_2_to_the_64", "16#100000000_00000005#\n", {data_error}, "\n"},
        {"based_scaled_to_2_to_the_64", "16#1#E16\n", {data_error}, "\n"},
        {"nul_inside_a_based_literal", std::string("16#F\0#\n", 7), {data_error}, std::string("\0#\n", 3)},
        {"blank_starting_a_later_line", "1\n 2\n", {gives(1), gives(2)}, "\n"},
    };
    return cases;
}

// The integer `get`, which raises data_error, and `try_get`, which answers
// with an entry that is not valid; each row must read alike with both.
enum class reading_form { raising, answering };

std::string_view name_of(reading_form form)
{
    return form == reading_form::raising ? "get" : "try";
}

void PrintTo(reading_form form, std::ostream* out)
{
    *out << name_of(form);
}

// Makes one call and checks its outcome and the caller's variable. Both forms share the same
// expectations; only the way a refused literal is told differs.
void run_step(text_channel& channel, const step& expected, reading_form form)
{
    // No row expects this value, so finding it afterwards proves that nothing was stored.
    constexpr std::int32_t untouched = -12345;
    std::int32_t item = untouched;
    // Kept as a callable so that the same code can run either under `raises` or on its own.
    auto call = [&] {
        // `skip_line` has no answering form, so these steps run alike in both.
        if (expected.what == step::operation::skip_line) {
            console::skip_line(&channel, 1);
        } else if (form == reading_form::raising) {
            console::get(channel, item);
        } else if (console::integer_entry entry = console::try_get(channel); entry.valid) {
            // Copied only from a valid entry, so a refusal leaves the item as untouched as an
            // exception from `get` does.
            item = entry.value;
        } else {
            // An answer that is not valid is right only where the row expects data_error. Where a
            // value was expected, `failure` is empty and the comparison fails.
            EXPECT_EQ(expected.failure, failure_kind::data_error) << "try_get refused a literal";
        }
    };
    // Only a refused literal is told in two ways. The end of input raises end_error from `try_get`
    // as well, and a failing `skip_line` raises in both forms, so those steps expect an exception
    // whatever the form.
    if (expected.failure && (*expected.failure != failure_kind::data_error || form == reading_form::raising)) {
        EXPECT_TRUE(raises(*expected.failure, call));
    } else {
        // Reached by steps that must succeed and by a data_error step under `try_get`. If
        // `try_get` wrongly accepted the literal, its value would land in the item and the last
        // check below would fail.
        call();
    }
    // A step without a value is a failed read or a `skip_line`; neither may change the item.
    if (expected.value) {
        EXPECT_EQ(item, *expected.value);
    } else {
        EXPECT_EQ(item, untouched) << "a failed read changed the caller's variable";
    }
}

class IntegerGet : public testing::TestWithParam<std::tuple<read_case, input_kind, reading_form>> {};

TEST_P(IntegerGet, Reads)
{
    const auto& [row, kind, form] = GetParam();
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(kind, row.input, size);
        for (std::size_t turn = 0; turn < row.steps.size(); ++turn) {
            SCOPED_TRACE("call " + std::to_string(turn + 1));
            run_step(input.channel, row.steps[turn], form);
        }
        EXPECT_EQ(rest_of(input.channel), row.unread);
    }
}

INSTANTIATE_TEST_SUITE_P(, IntegerGet,
    testing::Combine(testing::ValuesIn(read_cases()), testing::ValuesIn(testing_support::every_input_kind),
        testing::Values(reading_form::raising, reading_form::answering)),
    [](const testing::TestParamInfo<IntegerGet::ParamType>& info) {
        return std::get<0>(info.param).name + "_" + std::string(testing_support::name_of(std::get<1>(info.param))) + "_"
            + std::string(name_of(std::get<2>(info.param)));
    });

// The position the channel must report after a number of reads, whether they succeeded or not.
struct counter_case {
    std::string name;
    std::string input;
    // Counts calls, not literals: a refused one is a call too.
    int gets;
    // One more than the characters consumed since the last line end; a tab counts as one.
    int col;
    // One more than the line ends consumed, so the line feed that still follows the literal does
    // not count.
    int line;
};

// Shows the row by its name in GoogleTest's messages.
void PrintTo(const counter_case& row, std::ostream* out)
{
    *out << row.name;
}

class ColAndLine : public testing::TestWithParam<std::tuple<counter_case, input_kind>> {};

// After a read, col stands on the first character that was not consumed,
// and a read that fails keeps the advances of what it consumed.
TEST_P(ColAndLine, AfterGet)
{
    const auto& [row, kind] = GetParam();
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(kind, row.input, size);
        std::int32_t item = 0;
        for (int turn = 0; turn < row.gets; ++turn) {
            try {
                console::get(input.channel, item);
            } catch (const console::data_error&) {
            } catch (const console::end_error&) {
            }
        }
        EXPECT_EQ(input.channel.col, row.col);
        EXPECT_EQ(input.channel.line, row.line);
        EXPECT_EQ(input.channel.page, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(, ColAndLine,
    testing::Combine(
        testing::Values(counter_case{"blank_then_literal", " 42\n", 1, 4, 1},
            counter_case{"three_literals", "4 2 9\n", 3, 6, 1}, counter_case{"empty_line_first", "\n3\n", 1, 2, 2},
            counter_case{"blanks_and_tabs_line_first", " \t \n\t8\n", 1, 3, 2},
            counter_case{"rejected_at_the_first_letter", "  abc\n", 1, 3, 1},
            counter_case{"rejected_after_two_loaded", "1__0\n", 1, 3, 1},
            counter_case{"overlong_consumed_whole", zeros(300) + "42\n", 1, 303, 1},
            counter_case{"blanks_after_line_ends", "   \n\n\n  \t 42\n", 1, 7, 4},
            counter_case{"run_of_line_ends", std::string(20, '\n') + "5\n", 1, 2, 21},
            counter_case{"run_of_crlf_pairs", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n 7\n", 1, 3, 10},
            counter_case{"run_of_blanks", std::string(30, ' ') + "5\n", 1, 32, 1},
            counter_case{"line_ends_between_literals", "1\n\n\n2\n\n3", 3, 2, 6},
            counter_case{"end_after_line_ends_and_blanks", " \n\n \t", 1, 3, 3}),
        testing::ValuesIn(testing_support::every_input_kind)),
    [](const testing::TestParamInfo<ColAndLine::ParamType>& info) {
        return std::get<0>(info.param).name + "_" + std::string(testing_support::name_of(std::get<1>(info.param)));
    });

TEST(IntegerInput, PageMarkIsPassedOverOnAFile)
{
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(input_kind::regular_file, "\f42\n", size);
        text_channel& channel = input.channel;
        channel.line = 3;
        std::int32_t item = 0;
        console::get(channel, item);
        EXPECT_EQ(item, 42);
        EXPECT_EQ(channel.page, 2);
        EXPECT_EQ(channel.line, 1);
        EXPECT_EQ(rest_of(channel), "\n");
    }
}

// A run of page marks and line ends before a literal, across every window
// edge: each page mark starts a page, the line ends after it count from 1.
TEST(IntegerInput, PageMarksAndLineEndsCountOnAFile)
{
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(input_kind::regular_file, "\n\f\f\f\n\r\n  42\n", size);
        std::int32_t item = 0;
        console::get(input.channel, item);
        EXPECT_EQ(item, 42);
        EXPECT_EQ(input.channel.page, 4);
        EXPECT_EQ(input.channel.line, 3);
        EXPECT_EQ(input.channel.col, 5);
    }
}

TEST(IntegerInput, PageMarkIsRejectedOnAPipe)
{
    for (std::size_t size : testing_support::every_buffer_size) {
        SCOPED_TRACE("stream buffer of " + std::to_string(size) + " bytes");
        auto input = input_holding(input_kind::pipe, "\f42\n", size);
        text_channel& channel = input.channel;
        std::int32_t item = 0;
        EXPECT_TRUE(raises(failure_kind::data_error, [&] { console::get(channel, item); }));
        EXPECT_EQ(channel.page, 1);
        EXPECT_EQ(channel.col, 1);
        EXPECT_EQ(rest_of(channel), "\f42\n");
    }
}

} // namespace
