// A heap with nothing left when the dialogue asks for a list cell: the
// refusal is reported like any failure that nothing handled.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testing_support;

class ExhaustedHeap : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* reason = why_no_preloaded_heap())
            GTEST_SKIP() << reason;
    }

    // The program on a heap that refuses everything once it has given
    // `cells` blocks of list cell size.
    static run_result run_with_heap_for(const char* cells, const std::string& input)
    {
        run_options options;
        options.input = input;
        options.environment = {preloaded_heap(REFUSING_HEAP), std::string("REFUSING_HEAP_SMALL_BLOCKS=") + cells};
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
