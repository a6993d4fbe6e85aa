// Processor faults and a heap with nothing left, reported like any failure
// that nothing handled.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <string_view>

namespace {

using namespace testing_support;

const char* const no_preloaded_heap = "the program's heap is AddressSanitizer's, which LD_PRELOAD cannot replace";
const char* const heap_kept_for_the_profiler
    = "built for coverage: the profiler writes its counts through the heap as the program exits";

struct fault_case {
    const char* fault;
    const char* report;
};

class ProcessorFault : public ::testing::TestWithParam<fault_case> {
protected:
    run_result run_fault(run_options options = {})
    {
        options.arguments = {GetParam().fault};
        // A stack without a limit would grow into all the machine's memory
        // before it overflowed.
        options.limits.emplace_back(RLIMIT_STACK, rlim_t{8} << 20);
        return run_program(program_command("FAULT_PROGRAM", FAULT_PROGRAM), options);
    }
};

TEST_P(ProcessorFault, IsReportedAfterTheShutdownWithStatusOne)
{
    run_result result = run_fault();
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, "before the fault" + line_end());
    EXPECT_EQ(result.error, line_end() + "raised " + GetParam().report + line_end());
    EXPECT_EQ(result.exit_status, 1);
}

TEST_P(ProcessorFault, RefusedLineEndOfTheShutdownIsReportedInstead)
{
    // The failure of the shutdown is raised and caught on the stack that the
    // fault left to the report, which after a stack overflow is not the
    // program's own.
    run_options options;
    options.file_size_limit = std::string_view("before the fault").size();
    run_result result = run_fault(options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, "before the fault");
    EXPECT_TRUE(std::regex_match(
        result.error, std::regex(line_end() + R"(raised PROGRAM_ERROR : [a-z_]+\.cpp:[0-9]+)" + line_end())))
        << result.error;
    EXPECT_EQ(result.exit_status, 1);
}

TEST_P(ProcessorFault, IsReportedWithoutAnyRequestToTheHeap)
{
    // A fault may strike inside the heap's own code, which the report must
    // then not enter again.  The preloaded heap tells of every request on
    // standard error, which here is standard output too: nothing may come
    // after the text written before the fault but the report itself.
    if (launched())
        GTEST_SKIP() << "the preloaded heap would reach the launcher, not the program";
    if (built_with_address_sanitizer())
        GTEST_SKIP() << no_preloaded_heap;
    if (built_for_coverage())
        GTEST_SKIP() << heap_kept_for_the_profiler;
    run_options options;
    options.error_to_output = true;
    options.environment = {"LD_PRELOAD=" REFUSING_HEAP, "REFUSING_HEAP_TELL=1"};
    run_result result = run_fault(options);
    const std::string ending
        = "before the fault" + line_end() + line_end() + "raised " + GetParam().report + line_end();
    EXPECT_TRUE(result.output.ends_with(ending)) << result.output;
    EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, ProcessorFault,
    ::testing::Values(fault_case{"stack-overflow", "STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW"},
        fault_case{"null-access", "PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION"},
        fault_case{"aligned-access", "STORAGE_ERROR : stack overflow (or erroneous memory access)"},
        fault_case{"unaligned-access", "PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION"},
        fault_case{"divide-by-zero", "CONSTRAINT_ERROR : EXCEPTION_INT_DIVIDE_BY_ZERO"}),
    [](const auto& info) {
        std::string name = info.param.fault;
        std::erase(name, '-');
        return name;
    });

class ExhaustedHeap : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (launched())
            GTEST_SKIP() << "the preloaded heap would reach the launcher, not the program";
        if (built_with_address_sanitizer())
            GTEST_SKIP() << no_preloaded_heap;
        if (built_for_coverage())
            GTEST_SKIP() << heap_kept_for_the_profiler;
    }

    // The program on a heap that refuses everything once it has given
    // `cells` blocks of list cell size.
    static run_result run_with_heap_for(const char* cells, const std::string& input)
    {
        run_options options;
        options.input = input;
        options.environment = {"LD_PRELOAD=" REFUSING_HEAP, std::string("REFUSING_HEAP_SMALL_BLOCKS=") + cells};
        return run_program(options);
    }
};

TEST_F(ExhaustedHeap, RefusedCellIsReportedAsStorageError)
{
    run_result result = run_with_heap_for("3", "1\n2\n3\n4\n5\n6\n7\n");
    EXPECT_EQ(
        result.output, banner_line + list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3}) + prompt + line_end());
    EXPECT_EQ(result.error, line_end() + "raised STORAGE_ERROR : heap exhausted" + line_end());
    EXPECT_EQ(result.exit_status, 1);
}

TEST_F(ExhaustedHeap, FirstCellRefused)
{
    run_result result = run_with_heap_for("0", "1\n");
    EXPECT_EQ(result.output, banner_line + prompt + line_end());
    EXPECT_EQ(result.error, line_end() + "raised STORAGE_ERROR : heap exhausted" + line_end());
    EXPECT_EQ(result.exit_status, 1);
}

} // namespace
