// Inputs far larger than anything the program keeps: a literal of 100 MB on
// one line and a million malformed lines before the seven integers.  Both
// runs must end exactly as a short run does, in memory that does not grow
// with the input.
#include "support/dialogue_text.hpp"
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <unistd.h>

namespace {

using namespace testing_support;

// The child's peak counts the test process's own pages until the exec, so
// the inputs are written to a file piece by piece and never held here.
// Inside an emulator the bound is on what a run adds to the peak of a short
// one, since the emulator's own memory (some 16 MB of qemu-user's) counts.
constexpr long peak_rss_bound_kib = 16L * 1024;

// A file that the test fills through `write` and that goes when it does.
class input_file {
public:
    explicit input_file(const std::function<void(std::ofstream&)>& write)
    {
        path_ = (std::filesystem::temp_directory_path() / "sorted-list-big-XXXXXX").string();
        int descriptor = mkstemp(path_.data());
        if (descriptor < 0)
            throw std::runtime_error("mkstemp");
        ::close(descriptor);
        std::ofstream out(path_, std::ios::binary);
        write(out);
        if (!out.flush())
            throw std::runtime_error("writing " + path_);
    }
    ~input_file() { std::filesystem::remove(path_); }
    input_file(const input_file&) = delete;
    input_file& operator=(const input_file&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string seven_list_lines()
{
    return list_line({1}) + list_line({1, 2}) + list_line({1, 2, 3}) + list_line({1, 2, 3, 4})
        + list_line({1, 2, 3, 4, 5}) + list_line({1, 2, 3, 4, 5, 6}) + list_line({1, 2, 3, 4, 5, 6, 7}) + closing;
}

// Compares outputs of many megabytes, showing only where they part.
testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    std::size_t from = at < 40 ? 0 : at - 40;
    return testing::AssertionFailure() << "outputs of " << actual.size() << " and " << expected.size()
                                       << " bytes part at byte " << at << ": actual \"" << actual.substr(from, 80)
                                       << "\", expected \"" << expected.substr(from, 80) << "\"";
}

run_result run_with_input_file(const input_file& input)
{
    run_options options;
    options.input_path = input.path();
    return run_program(options);
}

// The peak of a run of seven integers, under the same launcher.
long short_run_peak_rss_kib()
{
    run_options options;
    options.input = seven_integers;
    return run_program(options).peak_rss_kib;
}

void expect_flat_memory(const run_result& result)
{
    testing::Test::RecordProperty("peak_rss_kib", std::to_string(result.peak_rss_kib));
    if (built_with_address_sanitizer()) {
        std::printf("peak RSS not bounded: AddressSanitizer's shadow memory and quarantine grow with the work\n");
        return;
    }
    if (emulated()) {
        long short_run = short_run_peak_rss_kib();
        EXPECT_LE(result.peak_rss_kib - short_run, peak_rss_bound_kib) << "a short run's peak is " << short_run;
        return;
    }
    EXPECT_LE(result.peak_rss_kib, peak_rss_bound_kib);
}

TEST(BigInput, HundredMegabyteLiteralIsRejectedWhole)
{
    input_file input([](std::ofstream& out) {
        const std::string block(1 << 20, '7');
        for (int megabyte = 0; megabyte < 100; ++megabyte)
            out << block;
        out << '\n' << seven_integers;
    });
    run_result result = run_with_input_file(input);
    EXPECT_TRUE(same_bytes(result.output, banner_line + error_line + seven_list_lines()));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exit_status, 0);
    expect_flat_memory(result);
}

TEST(BigInput, MillionMalformedLinesEachGetTheirErrorLine)
{
    constexpr int malformed_lines = 1'000'000;
    const std::string_view malformed[]
        = {"x", "1__0", "99999999999", "16#FF:", "- 5", "1E-1", ".5", std::string_view("\r\x01", 2)};
    input_file input([&](std::ofstream& out) {
        for (int line = 0; line < malformed_lines; ++line)
            out << malformed[line % std::size(malformed)] << '\n';
        out << seven_integers;
    });
    run_result result = run_with_input_file(input);
    std::string expected = banner_line;
    expected.reserve(banner_line.size() + malformed_lines * error_line.size() + 1000);
    for (int line = 0; line < malformed_lines; ++line)
        expected += error_line;
    expected += seven_list_lines();
    EXPECT_TRUE(same_bytes(result.output, expected));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exit_status, 0);
    expect_flat_memory(result);
}

} // namespace
