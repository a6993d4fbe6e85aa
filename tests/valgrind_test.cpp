// The program under valgrind's memory checker: a full session and an early
// end of input write exactly what they write without it, and the checker
// finds no invalid access, no use of uninitialised memory and no leak: the
// list's cells, which live until the process ends, are still reachable.
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace testing_support;

// Distinct from the program's own statuses 0 and 1.
constexpr int checker_found_errors = 99;

class UnderValgrind : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (std::string_view(VALGRIND).empty())
            GTEST_SKIP() << "valgrind is not installed (package valgrind)";
        if (!std::string_view(SORTED_LIST_SANITIZERS).empty())
            GTEST_SKIP() << "the program is instrumented (" SORTED_LIST_SANITIZERS "), and the sanitizers' checks "
                            "stand in for valgrind's";
    }
};

TEST_P(UnderValgrind, CleanAndTheSameBytes)
{
    run_options options;
    options.input = GetParam();
    run_result plain = run_program(options);

    options.arguments = {"--quiet", "--error-exitcode=" + std::to_string(checker_found_errors), "--leak-check=full",
        program_command().back()};
    run_result checked = run_program({VALGRIND}, options);
    EXPECT_EQ(checked.output, plain.output);
    EXPECT_EQ(checked.error, plain.error) << "valgrind's findings are the lines that differ";
    EXPECT_EQ(checked.exit_status, plain.exit_status);
    EXPECT_NE(checked.exit_status, checker_found_errors);
}

INSTANTIATE_TEST_SUITE_P(Runs, UnderValgrind, testing::Values("5\n3\nx\n8\n3\n-1\n10\n0\n", "1\n2\n"),
    [](const auto& info) { return info.index == 0 ? "FullSession" : "EarlyEndOfInput"; });

} // namespace
