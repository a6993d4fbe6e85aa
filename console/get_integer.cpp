// The integer get in one pass over the channel's window: the skip before the
// literal (cursor.hpp), then each character that can belong to a literal is
// consumed and evaluated at once, up to the first that cannot, which stays
// unread.  What is consumed follows these rules alone:
//   literal    = [sign] run [based-part] [exponent]       (run of decimals)
//   based-part = mark [run of based digits] [the same mark]   (mark # or :)
//   exponent   = ("E" | "e") [sign] [run of decimals]
//   run        = digit { digit | "_" }, an underscore only right after a digit
// and nothing but the sign when no decimal digit follows it.  The literal is
// valid when what was consumed is a literal of integer_input.hpp's syntax in
// full (every run there and ending on a digit, the based part closed, its
// base from 2 to 16 and its digits below it, no minus in the exponent), has
// at most 255 characters and its value lies in the 32-bit range.  The most
// common literal, a sign and plain decimal digits that the window shows
// whole, has a loop of its own (read_plain_in_window).
#include "integer_input.hpp"

#include "byte_runs.hpp"
#include "cursor.hpp"
#include "failures.hpp"

#include <algorithm>
#include <array>

namespace console {

namespace {

constexpr std::uint64_t largest_magnitude = 0xFFFF'FFFF;
// An exponent this large overflows whenever the value is not 0.
constexpr std::uint64_t exponent_ceiling = 32;
// A literal may have at most this many characters.
constexpr std::size_t longest_literal = 255;

constexpr bool is_decimal_digit(unsigned code) noexcept
{
    return code - '0' < 10;
}

// What digit_value gives a code that is no digit of any base up to 16.
constexpr unsigned not_a_digit = 16;

// The digit values of every byte: 0 to 15 for the digits 0-9, A-F and a-f,
// not_a_digit for any other.
constexpr std::array<std::uint8_t, 256> make_digit_values() noexcept
{
    std::array<std::uint8_t, 256> values{};
    for (unsigned code = 0; code < values.size(); ++code) {
        // Setting bit 5 folds A-F onto a-f and leaves every other code
        // outside them.
        const unsigned letter = (code | 0x20U) - 'a';
        unsigned value = not_a_digit;
        if (is_decimal_digit(code))
            value = code - '0';
        else if (letter < 6)
            value = letter + 10;
        values[code] = static_cast<std::uint8_t>(value);
    }
    return values;
}

constexpr std::array<std::uint8_t, 256> digit_values = make_digit_values();

inline unsigned digit_value(unsigned code) noexcept
{
    return digit_values[code];
}

// Adds a digit to `value`, which is held just above `ceiling` once it
// exceeds it, so that the product cannot wrap.
inline void accumulate(std::uint64_t& value, unsigned base, unsigned digit, std::uint64_t ceiling) noexcept
{
    value = value * base + digit;
    if (value > ceiling) [[unlikely]]
        value = ceiling + 1;
}

// The two kinds of run, each adding up the digits of a stretch of the window
// to the value of the run, and with the way to pass over digits whose value
// no longer matters (past the longest literal).  Each returns the first
// position from `next` on that holds none of its digits, or `end`.
struct decimal_run {
    std::uint64_t ceiling = largest_magnitude;
    std::uint64_t value = 0;

    const char* add_digits(const char* next, const char* end) noexcept
    {
        const char* const from = next;
        std::uint64_t sum = value;
        for (unsigned digit = 0; next != end && (digit = static_cast<unsigned char>(*next) - unsigned{'0'}) < 10;
             ++next)
            sum = sum * 10 + digit;
        // Nine digits on a value of at most 2**32 cannot wrap, nor nineteen
        // on 0: only a longer stretch is added again, held just above the
        // ceiling at each digit.
        if (next - from > 9 && (value != 0 || next - from > 19)) [[unlikely]] {
            sum = value;
            for (const char* at = from; at != next; ++at)
                accumulate(sum, 10, static_cast<unsigned char>(*at) - unsigned{'0'}, ceiling);
        }
        value = sum > ceiling ? ceiling + 1 : sum;
        return next;
    }

    static const char* pass(const char* from, const char* to) noexcept { return pass_decimal_digits(from, to); }
};

// A run of based digits notes a digit not below its base.
struct based_run {
    unsigned base = 16;
    std::uint64_t value = 0;
    bool digit_not_below_base = false;

    const char* add_digits(const char* next, const char* end) noexcept
    {
        const char* const from = next;
        std::uint64_t sum = value;
        unsigned largest_digit = 0;
        for (unsigned digit = 0; next != end && (digit = digit_value(static_cast<unsigned char>(*next))) != not_a_digit;
             ++next) {
            sum = sum * base + digit;
            largest_digit = std::max(largest_digit, digit);
        }
        // Seven digits on a value of at most 2**32 cannot wrap, nor fifteen
        // on 0: only a longer stretch is added again, held just above the
        // largest magnitude at each digit.  A digit not below the base is
        // added all the same: it rejects the literal, whose value then no
        // longer counts.
        if (next - from > 7 && (value != 0 || next - from > 15)) [[unlikely]] {
            sum = value;
            for (const char* at = from; at != next; ++at)
                accumulate(sum, base, digit_value(static_cast<unsigned char>(*at)), largest_magnitude);
        }
        digit_not_below_base = digit_not_below_base || largest_digit >= base;
        value = sum > largest_magnitude ? largest_magnitude + 1 : sum;
        return next;
    }

    static const char* pass(const char* from, const char* to) noexcept
    {
        return std::find_if_not(
            from, to, [](char byte) { return digit_value(static_cast<unsigned char>(byte)) != not_a_digit; });
    }
};

// What a read gives: the value of a valid literal, or the check that
// rejected it.
struct outcome {
    bool valid = false;
    std::int32_t value = 0;
    check_location where;
};

// Reading one literal from the channel's window, after the skip.  The
// characters consumed are counted, and reach the channel's column once.
class literal_reader {
public:
    explicit literal_reader(text_channel& channel) noexcept : channel_(channel) {}
    ~literal_reader()
    {
        if (length_ != 0)
            advance(channel_.col, length_);
    }
    literal_reader(const literal_reader&) = delete;
    literal_reader& operator=(const literal_reader&) = delete;

    // Consumes the next character and returns the one after it.
    int take_and_peek()
    {
        ++channel_.next;
        ++length_;
        return peek_byte(channel_);
    }

    // Consumes a run that starts at the next character, a digit of `run`,
    // adding up its digits; returns the character after it.  A run that
    // does not end on a digit rejects the literal.
    template <class digits>
    int read_run(digits& run)
    {
        bool after_digit = false;
        for (;;) {
            after_digit = run_in_window(run, after_digit);
            if (channel_.next != channel_.end)
                break;
            if (!refill(channel_))
                break;
        }
        if (!after_digit)
            reject();
        return channel_.next == channel_.end ? end_of_input : static_cast<unsigned char>(*channel_.next);
    }

    bool reject(check_location where = check_location::current()) noexcept
    {
        if (valid_)
            where_ = where;
        valid_ = false;
        return false;
    }

    outcome result(bool minus, std::uint64_t magnitude) noexcept;

private:
    // The run from the window, up to its first byte that does not belong to
    // the run, or to its end.  Past the longest literal its digits are only
    // passed over.
    template <class digits>
    bool run_in_window(digits& run, bool after_digit) noexcept
    {
        const char* const from = channel_.next;
        const char* const end = channel_.end;
        // Characters that still count: one past the longest literal, which
        // the window mostly does not reach.
        const auto size = static_cast<std::size_t>(end - from);
        const char* const room_end = length_ + size <= longest_literal + 1
            ? end
            : from + (longest_literal + 1 - std::min(length_, longest_literal + 1));
        const char* next = from;
        for (;;) {
            // Digits alone, the most of any run, in a loop of their own.
            const char* const digits_from = next;
            next = run.add_digits(next, room_end);
            after_digit = after_digit || next != digits_from;
            if (next == room_end || *next != '_' || !after_digit)
                break;
            ++next;
            after_digit = false;
        }
        if (next == room_end && next != end)
            next = pass_overlong<digits>(next, end, after_digit);
        length_ += static_cast<std::size_t>(next - from);
        channel_.next = next;
        return after_digit;
    }

    template <class digits>
    static const char* pass_overlong(const char* next, const char* end, bool& after_digit) noexcept
    {
        for (;;) {
            if (const char* past = digits::pass(next, end); past != next) {
                after_digit = true;
                next = past;
            }
            if (next == end || *next != '_' || !after_digit)
                return next;
            after_digit = false;
            ++next;
        }
    }

    text_channel& channel_;
    std::size_t length_ = 0;
    bool valid_ = true;
    check_location where_;
};

outcome literal_reader::result(bool minus, std::uint64_t magnitude) noexcept
{
    constexpr std::uint64_t largest = 0x7FFF'FFFF;
    // Consumed to its end, but a literal this long is no literal; and a
    // negative one reaches one further.
    if (length_ > longest_literal || magnitude > largest + (minus ? 1 : 0))
        reject();
    if (!valid_)
        return {false, 0, where_};
    const auto value = static_cast<std::int64_t>(magnitude);
    return {true, static_cast<std::int32_t>(minus ? -value : value), {}};
}

// The based part, at its opening mark `mark`, after the decimal part, whose
// value is the base: the magnitude becomes the value of the based digits.
// Returns the character after the part.
int read_based(literal_reader& in, int mark, std::uint64_t& magnitude, unsigned& base)
{
    based_run run;
    if (magnitude >= 2 && magnitude <= 16)
        run.base = static_cast<unsigned>(magnitude);
    else
        in.reject();
    base = run.base;
    int code = in.take_and_peek();
    if (code == end_of_input || digit_value(static_cast<unsigned>(code)) == not_a_digit) {
        in.reject();
    } else {
        code = in.read_run(run);
        if (run.digit_not_below_base)
            in.reject();
    }
    magnitude = run.value;
    if (code != mark)
        return in.reject(), code;
    return in.take_and_peek();
}

// The exponent, at its mark: the magnitude is multiplied by the base that
// many times.
void read_exponent(literal_reader& in, std::uint64_t& magnitude, unsigned base)
{
    int code = in.take_and_peek();
    if (code == '+' || code == '-') {
        if (code == '-')
            in.reject();
        code = in.take_and_peek();
    }
    if (code == end_of_input || !is_decimal_digit(static_cast<unsigned>(code))) {
        in.reject();
        return;
    }
    decimal_run run;
    run.ceiling = exponent_ceiling - 1;
    in.read_run(run);
    // The magnitude is at most 2**32 and the base at most 16, so the
    // product cannot wrap.
    for (std::uint64_t turn = 0; magnitude != 0 && turn < run.value; ++turn) {
        magnitude *= base;
        if (magnitude > largest_magnitude)
            return (void)in.reject();
    }
}

// One literal, from `code`, the character the skip stopped at.
outcome read_literal(literal_reader& in, int code)
{
    bool minus = false;
    if (code == '+' || code == '-') {
        minus = code == '-';
        code = in.take_and_peek();
    }
    if (code == end_of_input || !is_decimal_digit(static_cast<unsigned>(code))) {
        in.reject();
        return in.result(minus, 0);
    }
    decimal_run run;
    code = in.read_run(run);
    std::uint64_t magnitude = run.value;
    unsigned base = 10;
    // A line end or a blank ends most literals, below every mark.
    if (code > ' ') [[unlikely]] {
        if (code == '#' || code == ':')
            code = read_based(in, code, magnitude, base);
        if (code == 'E' || code == 'e')
            read_exponent(in, magnitude, base);
    }
    return in.result(minus, magnitude);
}

// The most common literal in a loop of its own: a sign and decimal digits
// with single underscores between them, at most 16 characters, in range,
// that the window shows whole and followed by a blank or a control
// character, which no literal goes on with.  Any other literal, or one that
// the window cuts, is read by read_literal from its start, as this reads it
// where it can.
[[gnu::always_inline]] inline bool read_plain_in_window(text_channel& channel, int first, outcome& read) noexcept
{
    // Sixteen digits do not wrap a 64-bit value.
    constexpr std::ptrdiff_t longest_plain = 16;
    const char* next = channel.next;
    // A carriage return that the channel holds comes before the window:
    // only a sign or a digit is the window's first byte.
    const bool minus = first == '-';
    if (!minus && first != '+' && !is_decimal_digit(static_cast<unsigned>(first)))
        return false;
    const char* const end = channel.end - next > longest_plain ? next + longest_plain + 1 : channel.end;
    next += minus || first == '+' ? 1 : 0;
    // Each stretch of digits, the first included, starts with a digit.
    if (next == end || !is_decimal_digit(static_cast<unsigned char>(*next)))
        return false;
    std::uint64_t value = 0;
    for (;;) {
        for (unsigned digit = 0; next != end && (digit = static_cast<unsigned char>(*next) - unsigned{'0'}) < 10;
             ++next)
            value = value * 10 + digit;
        if (end - next < 2 || *next != '_' || !is_decimal_digit(static_cast<unsigned char>(next[1])))
            break;
        ++next;
    }
    if (next == end || static_cast<unsigned char>(*next) > ' ' || value > 0x7FFF'FFFFU + (minus ? 1U : 0U))
        return false;
    advance(channel.col, static_cast<std::size_t>(next - channel.next));
    channel.next = next;
    const auto magnitude = static_cast<std::int64_t>(value);
    read = {true, static_cast<std::int32_t>(minus ? -magnitude : magnitude), {}};
    return true;
}

// The read shared by both forms of the get, inline in each.
[[gnu::always_inline]] inline outcome read(text_channel& channel)
{
    check_read(&channel);
    const int first = skip_before_literal(channel);
    if (outcome plain; read_plain_in_window(channel, first, plain))
        return plain;
    literal_reader in(channel);
    return read_literal(in, first);
}

} // namespace

integer_entry try_get(text_channel& channel)
{
    outcome read_one = read(channel);
    return {read_one.valid, read_one.value};
}

void get(text_channel& channel, std::int32_t& item)
{
    outcome read_one = read(channel);
    if (!read_one.valid)
        throw data_error(location_text(read_one.where));
    item = read_one.value;
}

} // namespace console
