// The passes over runs of bytes that the skip before a literal, the reader
// past the longest literal and skip_line use: at every length and at offsets
// on, just past and just before an eight-byte boundary, stopped by every
// other byte at every position, and never reading past the end they are
// given.
// The cross presets run them on big-endian and 32-bit processors too.
#include "console/byte_runs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using pass = std::function<const char*(const char*, const char*)>;

// What a run is made of: `pattern` over and over, in units of `unit` bytes
// (one, or a CR LF pair), up to `longest` units long.
struct run_shape {
    std::string_view pattern;
    std::size_t unit = 1;
    std::size_t longest = 0;
};

// A run of `count` units from the unit `start`, ended by `stopper` at the
// unit `stop` (none when `stop` is `count`), with more of the run after the
// end given: the pass must stop at the stopper or at the end, whichever
// comes first.
testing::AssertionResult stops_right(
    const pass& run, const run_shape& shape, char stopper, std::size_t start, std::size_t count, std::size_t stop)
{
    std::string bytes;
    for (std::size_t at = 0; at < (start + count + 4) * shape.unit; ++at)
        bytes += shape.pattern[at % shape.pattern.size()];
    if (stop < count)
        bytes[(start + stop) * shape.unit] = stopper;
    const char* from = bytes.data() + start * shape.unit;
    const char* past = run(from, from + count * shape.unit);
    if (past == from + stop * shape.unit)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "byte " << static_cast<int>(static_cast<unsigned char>(stopper))
                                       << " at unit " << stop << " of " << count << " from unit " << start
                                       << ": stopped at byte " << past - from;
}

// Every stopper byte that does not belong to the run, at every position of
// runs of every length up to the longest.
void expect_every_stop(const pass& run, const run_shape& shape, const std::function<bool(int)>& belongs)
{
    for (int stopper = 0; stopper < 256; ++stopper) {
        if (belongs(stopper))
            continue;
        for (std::size_t start : {0, 1, 7}) {
            for (std::size_t count = 0; count <= shape.longest; ++count) {
                for (std::size_t stop = 0; stop <= count; ++stop) {
                    auto result = stops_right(run, shape, static_cast<char>(stopper), start, count, stop);
                    if (!result) {
                        ADD_FAILURE() << result.message();
                        return;
                    }
                }
            }
        }
    }
}

TEST(ByteRuns, DecimalDigitsArePassedOverUpToTheFirstOtherByte)
{
    // Every digit, at every place in a word; runs past the pass's 32-byte
    // turns and its words.
    expect_every_stop(
        console::pass_decimal_digits, {"0123456789", 1, 40}, [](int code) { return code >= '0' && code <= '9'; });
}

TEST(ByteRuns, ARunOfOneByteIsPassedOverUpToTheFirstOtherByte)
{
    for (char byte : {' ', '\n', '\f', '\0', '\xFF'}) {
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(byte)));
        auto run = [byte](const char* from, const char* to) { return console::pass_run_of(from, to, byte); };
        const std::string pattern(1, byte);
        expect_every_stop(run, {pattern, 1, 20}, [byte](int code) { return code == static_cast<unsigned char>(byte); });
    }
}

TEST(ByteRuns, CrLfPairsArePassedOverUpToTheFirstOtherPair)
{
    // A stopper in place of the CR of a pair, and in place of its LF.
    expect_every_stop(console::pass_crlf_pairs, {"\r\n", 2, 20}, [](int code) { return code == '\r'; });
    for (std::size_t count = 1; count <= 20; ++count) {
        std::string bytes;
        for (std::size_t turn = 0; turn < count + 2; ++turn)
            bytes += "\r\n";
        for (std::size_t stop = 0; stop < count; ++stop) {
            std::string broken = bytes;
            broken[2 * stop + 1] = 'x';
            const char* past = console::pass_crlf_pairs(broken.data(), broken.data() + 2 * count);
            EXPECT_EQ(past - broken.data(), static_cast<std::ptrdiff_t>(2 * stop)) << count << " pairs, LF " << stop;
        }
        // A CR whose LF lies past the end given is not passed over.
        const char* past = console::pass_crlf_pairs(bytes.data(), bytes.data() + 2 * count - 1);
        EXPECT_EQ(past - bytes.data(), static_cast<std::ptrdiff_t>(2 * count - 2));
    }
}

// The search for a line feed past the rest of a rejected line: whatever
// the other bytes are (those next to it in value and in bits too), it stops
// at the first line feed, at every position, or at the end given.
TEST(ByteRuns, TheFirstLineFeedIsFoundAmongAnyOtherBytes)
{
    for (char filler : {'x', '\0', '\xFF', '\x0B', '\x09', '\x8A', '\x1A'}) {
        for (std::size_t start : {0, 1, 7}) {
            for (std::size_t count = 0; count <= 40; ++count) {
                for (std::size_t at = 0; at <= count; ++at) {
                    std::string bytes(start + count + 9, filler);
                    // A line feed past the end given, which must not be found.
                    bytes[start + count] = '\n';
                    if (at < count)
                        bytes[start + at] = '\n';
                    const char* from = bytes.data() + start;
                    const char* found = console::find_byte(from, from + count, '\n');
                    ASSERT_EQ(found - from, static_cast<std::ptrdiff_t>(at))
                        << "filler " << static_cast<int>(static_cast<unsigned char>(filler)) << ", " << count
                        << " bytes from offset " << start;
                }
            }
        }
    }
}

} // namespace
