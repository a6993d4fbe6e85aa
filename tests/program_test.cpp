// The whole dialogue, run as a user runs it, with standard input as a pipe
// and as a regular file; exact bytes of standard output and the status.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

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

TEST_P(Dialogue, WorkedRunWithOneMalformedLine)
{
    expect_complete_run("5\n3\nx\n8\n3\n-1\n10\n0\n",
        banner_line + list_line({5}) + list_line({3, 5}) + error_line + list_line({3, 5, 8}) + list_line({3, 3, 5, 8})
            + list_line({-1, 3, 3, 5, 8}) + list_line({-1, 3, 3, 5, 8, 10}) + list_line({-1, 0, 3, 3, 5, 8, 10})
            + closing);
}

TEST_P(Dialogue, FieldsAreElevenColumnsWithTheNumberAtTheRight)
{
    run_result result = run("5\n-1\n0\n0\n0\n0\n0\n");
    EXPECT_NE(result.output.find(prompt + "          5" + line_end()), std::string::npos);
    EXPECT_NE(result.output.find(prompt + "         -1          5" + line_end()), std::string::npos);
}

TEST_P(Dialogue, EqualValuesGoBehindTheirEquals)
{
    expect_complete_run("4\n4\n4\n4\n4\n4\n4\n",
        banner_line + list_line({4}) + list_line({4, 4}) + list_line({4, 4, 4}) + list_line({4, 4, 4, 4})
            + list_line({4, 4, 4, 4, 4}) + list_line({4, 4, 4, 4, 4, 4}) + list_line({4, 4, 4, 4, 4, 4, 4}) + closing);
}

TEST_P(Dialogue, DecreasingInputBecomesTheFrontEachTime)
{
    expect_complete_run("7 6 5 4 3 2 1\n",
        banner_line + list_line({7}) + list_line({6, 7}) + list_line({5, 6, 7}) + list_line({4, 5, 6, 7})
            + list_line({3, 4, 5, 6, 7}) + list_line({2, 3, 4, 5, 6, 7}) + list_line({1, 2, 3, 4, 5, 6, 7}) + closing);
}

TEST_P(Dialogue, IncreasingInputIsWalkedToTheEnd)
{
    expect_complete_run("1\n2\n3\n4\n5\n6\n7\n",
        banner_line + list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3}) + list_line({1, 2, 3, 4})
            + list_line({1, 2, 3, 4, 5}) + list_line({1, 2, 3, 4, 5, 6}) + list_line({1, 2, 3, 4, 5, 6, 7}) + closing);
}

TEST_P(Dialogue, ValueEqualToTheFirstDoesNotBecomeTheFirst)
{
    // Signed comparison: the negative extreme sorts first, the positive last.
    expect_complete_run("2\n-2147483648\n2147483647\n2\n-2147483648\n0\n2147483647\n",
        banner_line + list_line({2}) + list_line({-2147483648, 2}) + list_line({-2147483648, 2, 2147483647})
            + list_line({-2147483648, 2, 2, 2147483647}) + list_line({-2147483648, -2147483648, 2, 2, 2147483647})
            + list_line({-2147483648, -2147483648, 0, 2, 2, 2147483647})
            + list_line({-2147483648, -2147483648, 0, 2, 2, 2147483647, 2147483647}) + closing);
}

TEST_P(Dialogue, ExtremesFillTheirFields)
{
    run_result result = run("-2147483648\n-2147483648\n2147483647\n0\n0\n0\n0\n");
    EXPECT_NE(result.output.find(prompt + "-2147483648-2147483648" + line_end()), std::string::npos);
    EXPECT_NE(result.output.find("-2147483648-2147483648 2147483647" + line_end()), std::string::npos);
}

TEST_P(Dialogue, SeveralIntegersOnOneLineAreTakenOnePerTurn)
{
    expect_complete_run("4 2 9\n1\t8 16#FF# -1E2\n",
        banner_line + list_line({4}) + list_line({2, 4}) + list_line({2, 4, 9}) + list_line({1, 2, 4, 9})
            + list_line({1, 2, 4, 8, 9}) + list_line({1, 2, 4, 8, 9, 255}) + list_line({-100, 1, 2, 4, 8, 9, 255})
            + closing);
}

TEST_P(Dialogue, LettersAfterAnIntegerAreRejectedOnTheNextTurn)
{
    expect_complete_run("12abc 99\n1\n2\n3\n4\n5\n6\n",
        banner_line + list_line({12}) + error_line + list_line({1, 12}) + list_line({1, 2, 12})
            + list_line({1, 2, 3, 12}) + list_line({1, 2, 3, 4, 12}) + list_line({1, 2, 3, 4, 5, 12})
            + list_line({1, 2, 3, 4, 5, 6, 12}) + closing);
}

TEST_P(Dialogue, EmptyLinesAtAPromptWriteNothing)
{
    expect_complete_run("\n\n  \t\n1\n\n2\n3\n4\n5\n6\n7\n",
        banner_line + list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3}) + list_line({1, 2, 3, 4})
            + list_line({1, 2, 3, 4, 5}) + list_line({1, 2, 3, 4, 5, 6}) + list_line({1, 2, 3, 4, 5, 6, 7}) + closing);
}

TEST_P(Dialogue, LinesEndedByCarriageReturnAndLineFeedReadAsLines)
{
    // Regression: a file saved with CR LF line ends showed an error line
    // after every entry.
    expect_complete_run("42\r\nx\r\n1\r\n2 3\r\n4\r\n5\r\n6\r\n",
        banner_line + list_line({42}) + error_line + list_line({1, 42}) + list_line({1, 2, 42})
            + list_line({1, 2, 3, 42}) + list_line({1, 2, 3, 4, 42}) + list_line({1, 2, 3, 4, 5, 42})
            + list_line({1, 2, 3, 4, 5, 6, 42}) + closing);
}

TEST_P(Dialogue, MalformedAndOutOfRangeEntriesAreAskedForAgain)
{
    expect_complete_run("2147483648\n-2147483649\n1__0\n16#FF:\n8#9#\n3E9\n- 5\n1E-1\n.5\n1\n2\n3\n4\n5\n6\n7\n",
        banner_line + error_line + error_line + error_line + error_line + error_line + error_line + error_line
            + error_line + error_line + list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3})
            + list_line({1, 2, 3, 4}) + list_line({1, 2, 3, 4, 5}) + list_line({1, 2, 3, 4, 5, 6})
            + list_line({1, 2, 3, 4, 5, 6, 7}) + closing);
}

TEST_P(Dialogue, OverlongLiteralIsRejectedNotTruncated)
{
    // Regression: 300 zeros and 42 were read as 2 from the part of the
    // literal that fits the 255-character buffer.
    std::string overlong = std::string(300, '0') + "42";
    std::string longest = std::string(253, '0') + "42";
    expect_complete_run(overlong + "\n" + longest + "\n1\n2\n3\n4\n5\n6\n",
        banner_line + error_line + list_line({42}) + list_line({1, 42}) + list_line({1, 2, 42})
            + list_line({1, 2, 3, 42}) + list_line({1, 2, 3, 4, 42}) + list_line({1, 2, 3, 4, 5, 42})
            + list_line({1, 2, 3, 4, 5, 6, 42}) + closing);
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

TEST(SharedInput, AFileReadAfterTheProgramStartsRightAfterTheLastLiteral)
{
    // As in `{ sorted-list; cat; } < file`: the blank that ended the seventh
    // literal was only looked at, so the next reader of the file gets it.
    if (line_end() == "\r\n")
        GTEST_SKIP() << "the Windows C runtime keeps what it read ahead of a file when a process ends, for every "
                        "program: the file's offset does not show what was consumed";
    for (const char* rest : {" REST\n", "\nREST\n", "x", ""}) {
        run_options options;
        options.input = std::string("1\n2\n3\n4\n5\n6\n7") + rest;
        options.kind = input_kind::regular_file;
        run_result result = run_program(options);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.unread_input, rest);
    }
}

INSTANTIATE_TEST_SUITE_P(StandardInput, Dialogue, ::testing::Values(input_kind::pipe, input_kind::regular_file),
    [](const auto& info) { return info.param == input_kind::pipe ? "Pipe" : "RegularFile"; });

} // namespace
