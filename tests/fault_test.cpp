// Processor faults and a heap with nothing left, reported like any failure
// that nothing handled.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace testing_support;

const char* const no_preloaded_heap = "the program's heap is AddressSanitizer's, which LD_PRELOAD cannot replace";

struct fault_case {
    const char* fault;
    const char* report;
};

class ProcessorFault : public ::testing::TestWithParam<fault_case> {};

TEST_P(ProcessorFault, IsReportedAfterTheShutdownWithStatusOne)
{
    run_options options;
    options.arguments = {GetParam().fault};
    run_result result = run_program(FAULT_PROGRAM, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, "before the fault\n");
    EXPECT_EQ(result.error, std::string("\nraised ") + GetParam().report + "\n");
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

TEST(ExhaustedHeap, RefusedCellIsReportedAsStorageError)
{
    if (built_with_address_sanitizer())
        GTEST_SKIP() << no_preloaded_heap;
    run_options options;
    options.input = "1\n2\n3\n4\n5\n6\n7\n";
    options.environment = {"LD_PRELOAD=" REFUSING_HEAP, "REFUSING_HEAP_SMALL_BLOCKS=3"};
    run_result result = run_program(options);
    EXPECT_EQ(result.output, banner_line + list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3}) + prompt + "\n");
    EXPECT_EQ(result.error, "\nraised STORAGE_ERROR : heap exhausted\n");
    EXPECT_EQ(result.exit_status, 1);
}

TEST(ExhaustedHeap, FirstCellRefused)
{
    if (built_with_address_sanitizer())
        GTEST_SKIP() << no_preloaded_heap;
    run_options options;
    options.input = "1\n";
    options.environment = {"LD_PRELOAD=" REFUSING_HEAP, "REFUSING_HEAP_SMALL_BLOCKS=0"};
    run_result result = run_program(options);
    EXPECT_EQ(result.output, banner_line + prompt + "\n");
    EXPECT_EQ(result.error, "\nraised STORAGE_ERROR : heap exhausted\n");
    EXPECT_EQ(result.exit_status, 1);
}

} // namespace
