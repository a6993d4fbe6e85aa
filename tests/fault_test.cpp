// Processor faults, reported like any failure that nothing handled.
#include "support/dialogue_text.hpp"
#include "support/report_line.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string_view>

namespace {

using namespace testing_support;

struct fault_case {
    const char* fault;
    const char* report;
};

void PrintTo(const fault_case& row, std::ostream* out)
{
    *out << row.fault;
}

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
    EXPECT_TRUE(ends_with_a_check_report(result, "before the fault", "PROGRAM_ERROR"));
}

TEST_P(ProcessorFault, IsReportedWithoutAnyRequestToTheHeap)
{
    // A fault may strike inside the heap's own code, which the report must
    // then not enter again.  The preloaded heap tells of every request on
    // standard error, which here is standard output too: nothing may come
    // after the text written before the fault but the report itself.
    if (const char* reason = why_no_preloaded_heap())
        GTEST_SKIP() << reason;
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

} // namespace
