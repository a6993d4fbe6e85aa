// The integer reader and skip_line against their byte-by-byte forms, which
// read one byte a call through the byte reader alone: on random inputs, over
// pipes and regular files, and with the stream's read-ahead ending at every
// position inside a literal, the two must agree call by call on the loaded
// characters, the outcome, the failure raised, the counters, the held
// look-ahead, the stream's position and what the stream has taken from its
// file or pipe.  READER_EQUIVALENCE_CALLS sets how many calls are compared
// (a bounded number by default), READER_EQUIVALENCE_SEED the inputs.
#include "console/byte_reader.hpp"
#include "console/input.hpp"
#include "console/integer_literal.hpp"
#include "support/stream_fixture.hpp"

// digits_x86_64.hpp or digits_portable.hpp, as the build chose.
#include CONSOLE_DIGITS_HEADER

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using console::text_channel;
using namespace std::string_view_literals;
using testing_support::input_holding;
using testing_support::input_kind;

long long setting(const char* name, long long otherwise)
{
    const char* value = std::getenv(name);
    return value == nullptr ? otherwise : std::strtoll(value, nullptr, 10);
}

// Inputs made of literals of every form, well and badly made, some longer
// than the lexeme holds, between blanks, line ends and stray characters.
class input_maker {
public:
    explicit input_maker(unsigned seed) : random_(seed) {}

    std::string next()
    {
        std::string text;
        for (int piece = pick(1, 6); piece > 0; --piece) {
            text += separator();
            text += chance(8) ? noise() : literal();
        }
        if (!chance(4))
            text += separator();
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True once in `odds` times.
    bool chance(int odds) { return pick(1, odds) == 1; }
    char one_of(std::string_view characters)
    {
        return characters[static_cast<std::size_t>(pick(0, static_cast<int>(characters.size()) - 1))];
    }

    std::size_t run_length()
    {
        if (chance(12))
            return static_cast<std::size_t>(pick(240, 270));
        if (chance(25))
            return static_cast<std::size_t>(pick(271, 700));
        return static_cast<std::size_t>(pick(0, 6));
    }

    // Digits from `digits`, now and then one underscore or two between them
    // or one at the end; a long run has long stretches of digits alone.
    std::string run(std::string_view digits)
    {
        std::string text;
        const std::size_t length = run_length();
        const int underscore_odds = length > 16 ? 60 : 9;
        for (std::size_t count = length; count > 0; --count) {
            text += one_of(digits);
            if (chance(underscore_odds))
                text += chance(6) ? "__" : "_";
        }
        return text;
    }

    std::string literal()
    {
        std::string text;
        if (chance(3))
            text += one_of("+-");
        text += chance(3) ? std::to_string(pick(0, 18)) : run("0123456789");
        if (chance(3)) {
            char base_character = one_of("#:");
            text += base_character;
            text += run("0123456789abcdefABCDEF");
            if (!chance(6))
                text += chance(6) ? one_of("#:") : base_character;
        }
        if (chance(4)) {
            text += one_of("Ee");
            if (chance(3))
                text += one_of("+-");
            text += chance(2) ? std::to_string(pick(0, 40)) : run("0123456789");
        }
        return text;
    }

    // Bytes from the literals' own alphabet and around it, in any order.
    std::string noise()
    {
        std::string text;
        for (int count = pick(1, 12); count > 0; --count)
            text += one_of("0123456789_#:aAfFeE+-x. \t\n\r\f\xFF\0"sv);
        return text;
    }

    std::string separator()
    {
        switch (pick(0, 9)) {
        case 0: return "";
        case 1: return "\n";
        case 2: return "\r\n";
        case 3: return "\r";
        case 4: return "\f";
        case 5: return " \t";
        case 6: return "\n\n ";
        default: return " ";
        }
    }

    std::mt19937 random_;
};

// A channel over `bytes` whose stream reads ahead into a buffer of `size`
// bytes: each read of the file or the pipe takes at most that many, so the
// stream's window ends every `size` bytes.
class windowed_input {
public:
    windowed_input(input_kind kind, std::string_view bytes, std::size_t size)
        : buffer_(size), input_(input_holding(kind, bytes))
    {
        if (std::setvbuf(input_.channel.stream, buffer_.data(), _IOFBF, size) != 0)
            throw std::runtime_error("setvbuf of the test stream");
    }

    text_channel& channel() { return input_.channel; }

private:
    // Declared first, so that it outlives the stream that uses it.
    std::vector<char> buffer_;
    testing_support::channel_over_stream input_;
};

// Everything a call leaves behind that the two readers must agree on.
struct after_call {
    std::string loaded;
    bool overlong = false;
    std::optional<console::failure_kind> raised;
    std::string message;
    bool valid = false;
    std::int32_t value = 0;
    std::size_t position = 0;
    unsigned where = 0;
    int col = 0;
    int line = 0;
    int page = 0;
    int pushed_back = 0;
    long stream_position = 0;
    // The descriptor's offset on a file; on a pipe, the bytes still in it.
    long long taken = 0;

    bool operator==(const after_call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const after_call& state)
{
    out << "loaded \"" << state.loaded << "\"" << (state.overlong ? " (overlong)" : "");
    if (state.raised)
        out << ", raised " << console::printed_name(*state.raised) << " " << state.message;
    else
        out << ", "
            << (state.valid ? "value " + std::to_string(state.value)
                            : "rejected at line " + std::to_string(state.where))
            << " using " << state.position;
    return out << ", col " << state.col << " line " << state.line << " page " << state.page << ", held "
               << state.pushed_back << ", stream at " << state.stream_position << ", taken " << state.taken;
}

long long taken_from(std::FILE* stream, input_kind kind)
{
    int descriptor = fileno(stream);
    if (kind == input_kind::regular_file)
        return ::lseek(descriptor, 0, SEEK_CUR);
    int waiting = 0;
    ::ioctl(descriptor, FIONREAD, &waiting);
    return waiting;
}

using loading = void (*)(text_channel&, console::lexeme&);

// One integer read, loaded with `load` and evaluated as try_get evaluates.
after_call read_with(loading load, text_channel& channel, input_kind kind)
{
    after_call state;
    console::lexeme literal;
    try {
        console::check_read(&channel);
        load(channel, literal);
        console::scan_outcome outcome = console::evaluate(literal);
        state.valid = outcome.valid;
        state.value = outcome.value;
        state.position = outcome.position;
        state.where = outcome.valid ? 0 : outcome.where.line;
    } catch (const console::failure& failure) {
        state.raised = failure.kind();
        state.message = failure.message();
    }
    state.loaded = literal.loaded();
    state.overlong = literal.overlong;
    state.col = channel.col;
    state.line = channel.line;
    state.page = channel.page;
    state.pushed_back = channel.pushed_back;
    state.stream_position = std::ftell(channel.stream);
    state.taken = taken_from(channel.stream, kind);
    return state;
}

using skipping = void (*)(text_channel&, int);

void skip_line_in_place(text_channel& channel, int spacing)
{
    console::skip_line(&channel, spacing);
}

// skip_line after a rejected literal, as in the dialogue, and now and then
// after a value: whether it met the end of input.
bool skip_line_ends(skipping skip, text_channel& channel)
{
    try {
        skip(channel, 1);
    } catch (const console::end_error&) {
        return true;
    }
    return false;
}

// What a skip_line leaves behind: the counters, the held look-ahead, the
// stream's position and what the stream has taken.
std::string after_skip(text_channel& channel, input_kind kind)
{
    return "col " + std::to_string(channel.col) + " line " + std::to_string(channel.line) + " page "
        + std::to_string(channel.page) + ", held " + std::to_string(channel.pushed_back) + ", stream at "
        + std::to_string(std::ftell(channel.stream)) + ", taken " + std::to_string(taken_from(channel.stream, kind));
}

// Reads `bytes` to their end with both readers side by side and returns the
// number of calls compared; a difference ends the reading.
long long compare_readers(std::string_view bytes, input_kind kind, std::size_t window, bool skip_after_values)
{
    windowed_input reader(kind, bytes, window);
    windowed_input byte_by_byte(kind, bytes, window);
    long long calls = 0;
    for (;;) {
        after_call read = read_with(console::load_integer, reader.channel(), kind);
        after_call expected = read_with(console::load_integer_byte_by_byte, byte_by_byte.channel(), kind);
        ++calls;
        if (read != expected) {
            ADD_FAILURE() << "call " << calls << " on a " << testing_support::name_of(kind) << " read ahead " << window
                          << " bytes at a time, input \"" << testing::PrintToString(std::string(bytes))
                          << "\":\n  reader       " << read << "\n  byte by byte " << expected;
            return calls;
        }
        if (read.raised)
            return calls;
        if (!read.valid || skip_after_values) {
            bool ended = skip_line_ends(skip_line_in_place, reader.channel());
            bool expected_end = skip_line_ends(console::skip_line_byte_by_byte, byte_by_byte.channel());
            ++calls;
            std::string skipped = after_skip(reader.channel(), kind);
            std::string expected_skip = after_skip(byte_by_byte.channel(), kind);
            if (ended != expected_end || skipped != expected_skip) {
                ADD_FAILURE() << "skip_line, call " << calls << " on a " << testing_support::name_of(kind)
                              << " read ahead " << window << " bytes at a time, input \""
                              << testing::PrintToString(std::string(bytes)) << "\":\n  reader       "
                              << (ended ? "end_error, " : "") << skipped << "\n  byte by byte "
                              << (expected_end ? "end_error, " : "") << expected_skip;
                return calls;
            }
            if (ended)
                return calls;
        }
    }
}

// Read-ahead sizes that end the window at every position of a short input,
// and for a long one at every position of its first 64 bytes and at some
// further ones.
std::vector<std::size_t> window_sizes(std::size_t length, std::mt19937& random)
{
    std::vector<std::size_t> sizes;
    const std::size_t every_up_to = length <= 128 ? length + 1 : 64;
    for (std::size_t size = 1; size <= every_up_to; ++size)
        sizes.push_back(size);
    for (std::size_t extra = 0; every_up_to < length && extra < 24; ++extra)
        sizes.push_back(std::uniform_int_distribution<std::size_t>(every_up_to + 1, length + 1)(random));
    return sizes;
}

TEST(ReaderEquivalence, ReaderAgreesWithTheByteByByteFormOnRandomInputs)
{
    const long long wanted = setting("READER_EQUIVALENCE_CALLS", 60'000);
    const auto seed = static_cast<unsigned>(setting("READER_EQUIVALENCE_SEED", 12));
    input_maker inputs(seed);
    std::mt19937 random(seed);
    long long calls = 0;
    for (long long made = 0; calls < wanted && !HasFailure(); ++made) {
        std::string bytes = inputs.next();
        for (std::size_t size : window_sizes(bytes.size(), random)) {
            for (input_kind kind : testing_support::every_input_kind)
                calls += compare_readers(bytes, kind, size, made % 3 == 0);
            if (HasFailure())
                return;
        }
    }
    RecordProperty("calls", std::to_string(calls));
    std::printf("%lld calls compared, seed %u\n", calls, seed);
}

// The pass over decimal digits that the reader uses past the lexeme's
// capacity, at every length and three alignments, stopped by every other
// byte at every position, and never reading past the end it is given.
TEST(ReaderEquivalence, DecimalDigitsArePassedOverUpToTheFirstOtherByte)
{
    constexpr std::size_t longest = 40;
    std::string bytes(16 + longest + 1, '7');
    for (int stopper = 0; stopper < 256; ++stopper) {
        if (console::is_decimal_digit(stopper))
            continue;
        // Where a run starts against a 16-byte boundary: on it, just past it
        // and just before the next.
        for (std::size_t start : {0, 1, 15}) {
            for (std::size_t length = 0; length <= longest; ++length) {
                for (std::size_t stop = 0; stop <= length; ++stop) {
                    std::fill(bytes.begin(), bytes.end(), '7');
                    // With no stopper in range, digits follow the end.
                    if (stop < length)
                        bytes[start + stop] = static_cast<char>(stopper);
                    const char* from = bytes.data() + start;
                    const char* past = console::skip_decimal_digits(from, from + length);
                    if (past != from + stop) {
                        ADD_FAILURE() << "byte " << stopper << " at " << stop << " of " << length << " from offset "
                                      << start << ": stopped at " << past - from;
                        return;
                    }
                }
            }
        }
    }
}

} // namespace
