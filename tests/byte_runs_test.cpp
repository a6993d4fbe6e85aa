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

// Runs of `unit` (one byte or a CR LF pair) `count` times, from `start`,
// ended by `stopper` at `stop` (a unit's position; none when `stop` is
// `count`), with more units after the end given: the pass must stop at the
// stopper or at the end, whichever comes first.
testing::AssertionResult stops_right(
    const pass& run, std::string_view unit, char stopper, std::size_t start, std::size_t count, std::size_t stop)
{
    std::string bytes;
    for (std::size_t turn = 0; turn < start + count + 4; ++turn)
        bytes += unit;
    if (stop < count)
        bytes[(start + stop) * unit.size()] = stopper;
    const char* from = bytes.data() + start * unit.size();
    const char* past = run(from, from + count * unit.size());
    if (past == from + stop * unit.size())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "byte " << static_cast<int>(static_cast<unsigned char>(stopper))
                                       << " at unit " << stop << " of " << count << " from offset " << start
                                       << ": stopped at byte " << past - from;
}

// Every stopper byte that is not `unit`'s first, at every position of runs
// of up to 40 units.
void expect_every_stop(const pass& run, std::string_view unit, const std::function<bool(int)>& belongs)
{
    for (int stopper = 0; stopper < 256; ++stopper) {
        if (belongs(stopper))
            continue;
        for (std::size_t start : {0, 1, 7}) {
            for (std::size_t count = 0; count <= 40; ++count) {
                for (std::size_t stop = 0; stop <= count; ++stop) {
                    auto result = stops_right(run, unit, static_cast<char>(stopper), start, count, stop);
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
    // Each digit in turn, so that every one is met inside a word.
    for (char digit : std::string_view("0123456789")) {
        SCOPED_TRACE(std::string("digit ") + digit);
        expect_every_stop(
            console::pass_decimal_digits, std::string(1, digit), [](int code) { return code >= '0' && code <= '9'; });
    }
}

TEST(ByteRuns, ARunOfOneByteIsPassedOverUpToTheFirstOtherByte)
{
    for (char byte : {' ', '\n', '\f', '\0', '\xFF'}) {
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(byte)));
        auto run = [byte](const char* from, const char* to) { return console::pass_run_of(from, to, byte); };
        expect_every_stop(
            run, std::string(1, byte), [byte](int code) { return code == static_cast<unsigned char>(byte); });
    }
}

TEST(ByteRuns, CrLfPairsArePassedOverUpToTheFirstOtherPair)
{
    // A stopper in place of the CR of a pair, and in place of its LF.
    expect_every_stop(console::pass_crlf_pairs, "\r\n", [](int code) { return code == '\r'; });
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
