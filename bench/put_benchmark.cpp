// The integer `put` as the dialogue calls it (width 11, base 10) against the
// plainest writer of the same field: std::to_chars, blanks in front and one
// fwrite.  Both write to the null device, through a buffered stream (the cost
// of the path itself) and through an unbuffered one (one write per field, as
// the program's standard output has it).
#include "console/channels.hpp"
#include "console/output.hpp"
#include "owned_stream.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Zero, both extremes and every length of image between them.
constexpr std::array<std::int32_t, 16> values = {0, 7, -7, 42, -99, 512, -4096, 65535, -100000, 2718281, -31415926,
    123456789, -987654321, 1000000000, 2147483647, -2147483648};

enum class buffering { buffered, unbuffered };

owned_stream open_null_device(benchmark::State& state, buffering mode)
{
    owned_stream device(std::fopen("/dev/null", "w"));
    if (device == nullptr)
        state.SkipWithError("cannot open /dev/null");
    else if (mode == buffering::unbuffered)
        std::setvbuf(device.get(), nullptr, _IONBF, 0);
    return device;
}

void integer_put(benchmark::State& state, buffering mode)
{
    owned_stream device = open_null_device(state, mode);
    console::text_channel channel;
    console::init_channel(channel, device.get(), console::file_mode::out_file);
    for (auto _ : state) {
        for (std::int32_t value : values)
            console::put(channel, value, console::default_width, console::default_base);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void to_chars_put(benchmark::State& state, buffering mode)
{
    owned_stream device = open_null_device(state, mode);
    for (auto _ : state) {
        for (std::int32_t value : values) {
            char digits[console::default_width];
            auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
            char field[console::default_width];
            std::memset(field, ' ', sizeof field - length);
            std::memcpy(field + sizeof field - length, digits, length);
            std::fwrite(field, sizeof field, 1, device.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

} // namespace

BENCHMARK_CAPTURE(integer_put, buffered, buffering::buffered);
BENCHMARK_CAPTURE(to_chars_put, buffered, buffering::buffered);
BENCHMARK_CAPTURE(integer_put, unbuffered, buffering::unbuffered);
BENCHMARK_CAPTURE(to_chars_put, unbuffered, buffering::unbuffered);
