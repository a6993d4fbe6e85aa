// The integer `get` over a regular file of typical literals against two
// yardsticks: std::from_chars over the same values written as plain decimals
// and held in memory, and a loop of getc_unlocked alone over the file's
// bytes, the cost of reading them at all.  Each pass rewinds the file, which
// its stream then reads again with one system call into a buffer that holds
// it whole: the same for the get and the loop, a few per cent of the loop.
#include "console/channels.hpp"
#include "console/integer_input.hpp"
#include "owned_stream.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct sample {
    std::string_view literal;
    std::int32_t value;
};

// Mostly short decimals, as people type them, then the richer forms.
constexpr std::array<sample, 16> samples = {{
    {"7", 7},
    {"42", 42},
    {"-7", -7},
    {"+15", 15},
    {"365", 365},
    {"-1024", -1024},
    {"1_000", 1000},
    {"-2_147_483_648", -2147483648},
    {"2147483647", 2147483647},
    {"16#FF#", 255},
    {"2#1010_0101#", 165},
    {"8:777:", 511},
    {"16#7fff_ffff#", 2147483647},
    {"1E3", 1000},
    {"25e+2", 2500},
    {"16#1#E2", 256},
}};

// Each pass reads the samples this many times, one literal a line.
constexpr int rounds = 256;
constexpr std::int64_t literals_per_pass = rounds * static_cast<std::int64_t>(samples.size());

// The samples `rounds` times, one a line, each as `image` writes it.
template <class Image>
std::string sample_lines(Image image)
{
    std::string text;
    for (int round = 0; round < rounds; ++round) {
        for (const sample& entry : samples)
            text.append(image(entry)).push_back('\n');
    }
    return text;
}

std::string literal_lines()
{
    return sample_lines([](const sample& entry) { return entry.literal; });
}

std::string decimal_lines()
{
    return sample_lines([](const sample& entry) { return std::to_string(entry.value); });
}

class literal_file {
public:
    literal_file(benchmark::State& state, const std::string& text)
        : size_(text.size()), buffer_(size_ + 1, '\0'), stream_(std::tmpfile())
    {
        if (stream_ == nullptr || std::setvbuf(stream_.get(), buffer_.data(), _IOFBF, buffer_.size()) != 0
            || std::fwrite(text.data(), text.size(), 1, stream_.get()) != 1 || std::fflush(stream_.get()) != 0)
            state.SkipWithError("cannot make the file of literals");
    }

    std::FILE* stream() const { return stream_.get(); }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    // The stream's buffer, which must outlive it.
    std::string buffer_;
    owned_stream stream_;
};

void count_pass(benchmark::State& state, std::size_t bytes)
{
    state.SetItemsProcessed(state.iterations() * literals_per_pass);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void integer_get(benchmark::State& state, const std::string& text)
{
    literal_file file(state, text);
    console::text_channel channel;
    for (auto _ : state) {
        // After the rewind the channel starts afresh, with nothing read.
        std::rewind(file.stream());
        console::init_channel(channel, file.stream(), console::file_mode::in_file);
        for (int round = 0; round < rounds; ++round) {
            for (const sample& entry : samples) {
                std::int32_t value = 0;
                console::get(channel, value);
                if (value != entry.value)
                    state.SkipWithError("get read a wrong value");
            }
        }
    }
    count_pass(state, file.size());
}

void from_chars_get(benchmark::State& state)
{
    const std::string text = decimal_lines();
    for (auto _ : state) {
        const char* next = text.data();
        for (int round = 0; round < rounds; ++round) {
            for (const sample& entry : samples) {
                std::int32_t value = 0;
                next = std::from_chars(next, text.data() + text.size(), value).ptr + 1;
                if (value != entry.value)
                    state.SkipWithError("from_chars read a wrong value");
            }
        }
    }
    count_pass(state, text.size());
}

void getc_unlocked_loop(benchmark::State& state, const std::string& text)
{
    literal_file file(state, text);
    for (auto _ : state) {
        std::rewind(file.stream());
        std::int64_t lines = 0;
        for (int code = getc_unlocked(file.stream()); code != EOF; code = getc_unlocked(file.stream())) {
            if (code == '\n')
                ++lines;
        }
        if (lines != literals_per_pass)
            state.SkipWithError("the loop missed some lines");
    }
    count_pass(state, file.size());
}

} // namespace

// The typical mix, and the same values as plain decimals.
BENCHMARK_CAPTURE(integer_get, mix, literal_lines());
BENCHMARK_CAPTURE(integer_get, decimals, decimal_lines());
BENCHMARK(from_chars_get);
BENCHMARK_CAPTURE(getc_unlocked_loop, mix, literal_lines());
BENCHMARK_CAPTURE(getc_unlocked_loop, decimals, decimal_lines());
