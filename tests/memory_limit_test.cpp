// The program under every memory limit from one too small for it to start
// to one that lets a whole session complete, in 4 KiB steps: each run either
// never reached the program or is a session in which the first k cells were
// had, ended by the report "heap exhausted" (k below 7) or normally (k = 7).
// Never an abort from a failure that could not be raised.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>

namespace {

using namespace testing_support;

// The session with seven increasing entries, had the heap refused the cell
// after the first `cells`.
run_result session_with_cells(int cells)
{
    run_result expected;
    expected.output = banner_line;
    std::vector<std::int32_t> values;
    for (int value = 1; value <= cells; ++value) {
        values.push_back(value);
        expected.output += prompt;
        for (std::int32_t listed : values)
            expected.output += field(listed);
        expected.output += line_end();
    }
    if (cells == 7) {
        expected.output += closing;
        expected.exit_status = 0;
    } else {
        expected.output += prompt + line_end();
        expected.error = line_end() + "raised STORAGE_ERROR : heap exhausted" + line_end();
        expected.exit_status = 1;
    }
    return expected;
}

constexpr int no_session = -1;

// How many cells the run had, or no_session when it is no such session.
int cells_had(const run_result& result)
{
    for (int cells = 0; cells <= 7; ++cells) {
        run_result expected = session_with_cells(cells);
        if (result.signal == 0 && result.output == expected.output && result.error == expected.error
            && result.exit_status == expected.exit_status)
            return cells;
    }
    return no_session;
}

std::string described(const run_result& result)
{
    std::ostringstream text;
    text << "status " << result.exit_status << ", signal " << result.signal << ", stdout \"" << result.output
         << "\", stderr \"" << result.error << "\"";
    return text.str();
}

struct memory_limit {
    const char* name;
    int resource;
    rlim_t lowest;
};

void PrintTo(const memory_limit& limit, std::ostream* out)
{
    *out << limit.name << " limit from " << limit.lowest << " bytes";
}

class MemoryLimit : public ::testing::TestWithParam<memory_limit> {};

TEST_P(MemoryLimit, NeverAborts)
{
    if (emulated())
        GTEST_SKIP() << "the limit would bind the emulator, whose own mappings count in it, not the program alone";
    if (built_with_address_sanitizer())
        GTEST_SKIP() << "AddressSanitizer's shadow memory needs far more than any limit swept here";
    if (built_for_coverage())
        GTEST_SKIP() << "built for coverage: the profiler writes its counts through the heap as the program exits";

    constexpr rlim_t step = 4096;
    // Past the first complete session, a few more steps show that it stays so.
    constexpr rlim_t steps_after_complete = 16;
    constexpr rlim_t highest = rlim_t{64} << 20;
    constexpr rlim_t none = 0;
    rlim_t first_start = none;
    rlim_t first_complete = none;
    bool heap_exhausted_seen = false;
    int tried = 0;
    for (rlim_t limit = GetParam().lowest; limit <= highest; limit += step) {
        run_options options;
        options.input = seven_integers;
        options.limits = {{GetParam().resource, limit}};
        run_result result = run_program(options);
        ++tried;
        if (result.output.empty()) {
            // The loader refused before the program ran; whatever it said,
            // no failure of the program's own may have aborted.
            EXPECT_NE(result.signal, SIGABRT) << "limit " << limit << ": " << described(result);
            EXPECT_EQ(result.error.find("terminate called"), std::string::npos) << "limit " << limit;
            EXPECT_EQ(first_start, none) << "limit " << limit << " did not start the program, a lower one did";
            continue;
        }
        int cells = cells_had(result);
        ASSERT_NE(cells, no_session) << "limit " << limit << ": " << described(result);
        if (first_start == none)
            first_start = limit;
        heap_exhausted_seen = heap_exhausted_seen || cells < 7;
        if (cells == 7 && first_complete == none)
            first_complete = limit;
        if (first_complete != none && limit >= first_complete + steps_after_complete * step)
            break;
    }
    ASSERT_NE(first_complete, none) << "no limit up to " << highest << " let a session complete";
    EXPECT_NE(first_start, GetParam().lowest) << "the sweep must start below the smallest limit that starts it";
    EXPECT_TRUE(heap_exhausted_seen) << "no limit stopped the program with its heap exhausted";
    std::cout << GetParam().name << ": " << tried << " limits from " << GetParam().lowest << " bytes; started from "
              << first_start << ", complete from " << first_complete << "\n";
}

INSTANTIATE_TEST_SUITE_P(Sweeps, MemoryLimit,
    ::testing::Values(
        memory_limit{"data", RLIMIT_DATA, rlim_t{64} << 10}, memory_limit{"address_space", RLIMIT_AS, rlim_t{1} << 20}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
