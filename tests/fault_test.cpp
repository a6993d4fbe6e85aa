// Processor faults, reported like any failure that nothing handled.
#include "support/dialogue_text.hpp"
#include "support/report_line.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace testing_support;

struct fault_case {
    const char* fault;
    const char* report;
    // Where the platform gives only the page of a faulting address (s390x,
    // with SORTED_LIST_FAULT_ADDRESS=page), the report that the rule gives
    // for the page's start; null when it is the same.
    const char* report_for_its_page = nullptr;
};

void PrintTo(const fault_case& row, std::ostream* out)
{
    *out << row.fault;
}

// Whether the platform tells only the page of a faulting address.
bool fault_address_is_its_page()
{
    const char* setting = std::getenv("SORTED_LIST_FAULT_ADDRESS");
    return setting != nullptr && std::string_view(setting) == "page";
}

class Fault : public ::testing::TestWithParam<fault_case> {
protected:
    run_result run_fault(run_options options = {})
    {
        options.arguments = {GetParam().fault};
        // A stack without a limit would grow into all the machine's memory
        // before it overflowed.
        options.limits.emplace_back(RLIMIT_STACK, rlim_t{8} << 20);
        return run_program(program_command("FAULT_PROGRAM", FAULT_PROGRAM), options);
    }

    std::string expected_report() const
    {
        const fault_case& chosen = GetParam();
        if (fault_address_is_its_page() && chosen.report_for_its_page != nullptr)
            return chosen.report_for_its_page;
        return chosen.report;
    }

    void expect_reported(const run_result& result) const
    {
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.output, "before the fault" + line_end());
        EXPECT_EQ(result.error, line_end() + "raised " + expected_report() + line_end());
        EXPECT_EQ(result.exit_status, 1);
    }

    // Why this fault cannot be shown here, from a plain run of it; empty
    // when it can.  A processor without the fault lets the program run on
    // past it, which is no wrong report.
    std::string why_not_shown()
    {
        run_result plain = run_fault();
        if (plain.exit_status == 0 && plain.output == "before the fault and no fault" + line_end())
            return std::string("this processor raises no fault for ") + GetParam().fault + ": the program runs on";
        if (plain.signal == SIGTRAP && launcher() == launcher_kind::qemu_user)
            return "qemu-user ends the program by SIGTRAP for this processor's trap of the fault, where Linux sends "
                   "the program SIGFPE";
        return {};
    }
};

TEST_P(Fault, IsReportedAfterShutdown)
{
    if (std::string reason = why_not_shown(); !reason.empty())
        GTEST_SKIP() << reason;
    expect_reported(run_fault());
}

TEST_P(Fault, IsReportedThoughBlocked)
{
    // The mask survives exec, and the kernel meets a fault whose signal is
    // blocked with the signal's default action: a kill, with no shutdown and
    // no report, unless the program unblocks them.
    if (launcher() == launcher_kind::other)
        GTEST_SKIP() << "a Windows program has no signal mask: the mask would be wine's own, which takes the faults "
                        "by these signals";
    if (std::string reason = why_not_shown(); !reason.empty())
        GTEST_SKIP() << reason;
    run_options options;
    options.blocked_signals = {SIGSEGV, SIGBUS, SIGFPE};
    expect_reported(run_fault(options));
}

TEST_P(Fault, RefusedShutdownWins)
{
    // The failure of the shutdown is raised and caught on the stack that the
    // fault left to the report, which after a stack overflow is not the
    // program's own.
    if (std::string reason = why_not_shown(); !reason.empty())
        GTEST_SKIP() << reason;
    run_options options;
    options.file_size_limit = std::string_view("before the fault").size();
    run_result result = run_fault(options);
    EXPECT_TRUE(ends_with_a_check_report(result, "before the fault", "PROGRAM_ERROR"));
}

TEST_P(Fault, IsReportedWithoutMalloc)
{
    // A fault may strike inside the heap's own code, which the report must
    // then not enter again.  The preloaded heap tells of every request on
    // standard error, which here is standard output too: nothing may come
    // after the text written before the fault but the report itself.
    if (const char* reason = why_no_preloaded_heap())
        GTEST_SKIP() << reason;
    if (std::string reason = why_not_shown(); !reason.empty())
        GTEST_SKIP() << reason;
    run_options options;
    options.error_to_output = true;
    options.environment = {preloaded_heap(REFUSING_HEAP), "REFUSING_HEAP_TELL=1"};
    run_result result = run_fault(options);
    const std::string ending
        = "before the fault" + line_end() + line_end() + "raised " + expected_report() + line_end();
    EXPECT_TRUE(result.output.ends_with(ending)) << result.output;
    EXPECT_EQ(result.exit_status, 1);
}

// The bad accesses are to a page that cannot be read, with a readable page
// behind it: at the page's start, and two bytes into it.
INSTANTIATE_TEST_SUITE_P(Processor, Fault,
    ::testing::Values(fault_case{"stack-overflow", "STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW"},
        fault_case{"null-access", "PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION"},
        fault_case{"aligned-access", "STORAGE_ERROR : stack overflow (or erroneous memory access)"},
        fault_case{"unaligned-access", "PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION",
            "STORAGE_ERROR : stack overflow (or erroneous memory access)"},
        fault_case{"divide-by-zero", "CONSTRAINT_ERROR : EXCEPTION_INT_DIVIDE_BY_ZERO"}),
    [](const auto& info) {
        std::string name = info.param.fault;
        std::erase(name, '-');
        return name;
    });

// An exception that no handler takes is a fault of the program's own: under
// either C++ runtime, std::terminate writes the program's one fixed line,
// not the runtime's message, and the run ends by abort.
TEST(EscapingException, EndsWithTheTerminateLineAndAbort)
{
    if (launcher() == launcher_kind::other)
        GTEST_SKIP() << "an abort under this launcher ends it in its own way, not by the signal";
    run_options options;
    options.arguments = {"escaping-exception"};
    run_result result = run_program(program_command("FAULT_PROGRAM", FAULT_PROGRAM), options);
    EXPECT_EQ(result.output, "before the fault");
    EXPECT_EQ(result.error, "terminate called: an exception left the program" + line_end());
    EXPECT_EQ(result.signal, SIGABRT);
}

// A stack overflow inside the C heap's own code, in the first allocation
// the program makes (its standard input's buffer), with standard output
// refusing the shutdown's line end: the report then raises and catches a
// failure while the heap may hold its lock and be half way through a change,
// so raising must not enter the heap again.  The preloaded heap leaves that
// allocation a little less stack each run, down to none.
std::vector<run_result> run_with_every_stack_left(
    const std::vector<std::string>& environment, std::size_t runs, std::size_t step)
{
    return run_program_many_times(runs, [&](std::size_t run) {
        run_options options;
        options.input = "1\n";
        options.kind = input_kind::regular_file;
        options.file_size_limit = (banner_line + prompt).size();
        options.limits.emplace_back(RLIMIT_STACK, rlim_t{8} << 20);
        // A run that waits for ever on the heap's lock fails, not hangs.
        options.time_limit = std::chrono::seconds(10);
        options.environment = environment;
        options.environment.push_back("REFUSING_HEAP_STACK_LEFT=" + std::to_string(run * step));
        return options;
    });
}

TEST(StackOverflowInsideAnAllocation, IsReportedAtEveryDepth)
{
    if (const char* reason = why_no_preloaded_heap())
        GTEST_SKIP() << reason;
    constexpr std::size_t runs = 257;
    constexpr std::size_t step = 16;
    std::vector<run_result> results = run_with_every_stack_left({preloaded_heap(REFUSING_HEAP)}, runs, step);
    const std::string returned = "heap request returned\n";
    int overflowed = 0;
    int unharmed = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        run_result result = results[run];
        SCOPED_TRACE(std::to_string(run * step) + " bytes of stack left to the allocation");
        if (result.signal == SIGKILL) {
            ADD_FAILURE() << "the run did not end: killed after its time limit";
            continue;
        }
        if (result.error.starts_with(returned)) {
            ++unharmed;
            result.error.erase(0, returned.size());
        } else {
            ++overflowed;
        }
        EXPECT_TRUE(ends_with_a_check_report(result, banner_line + prompt, "PROGRAM_ERROR"));
    }
    // Both kinds of run, or the sweep missed the allocation.
    EXPECT_GT(overflowed, 0) << "the stack never overflowed";
    EXPECT_GT(unharmed, 0) << "the allocation never had the stack it needs";
}

} // namespace
