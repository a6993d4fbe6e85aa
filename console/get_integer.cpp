#include "integer_input.hpp"

#include "byte_runs.hpp"
#include "cursor.hpp"
#include "failures.hpp"
#include "integer_literal.hpp"

#include <algorithm>

namespace console {

namespace {

// The two kinds of digit run: each says which codes are its digits, adds a
// digit to a value (the decimal run only), and passes over a stretch of its
// digits that the lexeme has no room for.
struct decimal_digits {
    static bool fits(int code) noexcept { return is_decimal_digit(code); }
    static void add(std::uint64_t& value, int code) noexcept { value = value * 10 + static_cast<unsigned>(code - '0'); }
    static const char* pass(const char* from, const char* to) noexcept { return pass_decimal_digits(from, to); }
};

struct extended_digits {
    static bool fits(int code) noexcept { return digit_value(code) != not_a_digit; }
    static void add(std::uint64_t&, int) noexcept {}
    static const char* pass(const char* from, const char* to) noexcept
    {
        return std::find_if_not(from, to, [](char byte) { return fits(static_cast<unsigned char>(byte)); });
    }
};

// A plain literal of at most this many characters, a sign and decimal
// digits, has its value in a 64-bit word.
constexpr std::size_t plain_length = 19;

// Loading one literal, after the skip: the characters that can belong to it
// are stored in the lexeme, read in place from the channel's window, up to
// the first that cannot, which stays unread.  Past the lexeme's capacity a
// character is consumed and counted, not kept.  The length and the
// characters past the capacity reach the lexeme and the channel's column in
// one step when loading ends.
class loader {
public:
    loader(text_channel& channel, lexeme& literal) noexcept : channel_(channel), literal_(literal) {}
    ~loader()
    {
        literal_.stop = length_;
        literal_.overlong = past_capacity_ != 0;
        advance(channel_.col, length_ + past_capacity_);
    }
    loader(const loader&) = delete;
    loader& operator=(const loader&) = delete;

    // Stores `code`, the next character, and returns the one after it.
    int store_and_peek(int code)
    {
        if (length_ < lexeme::capacity) [[likely]]
            literal_.text[length_++] = static_cast<char>(code);
        else
            ++past_capacity_;
        ++channel_.next;
        return peek_byte(channel_);
    }

    // Stores a run of digits that starts at the next character, each
    // underscore directly after a digit included, adding the digits to
    // `value`; returns the character after the run.  `after_digit` tells
    // whether the run's last character is a digit.
    template <class digits>
    int load_run(std::uint64_t& value, bool& after_digit)
    {
        after_digit = false;
        for (;;) {
            after_digit = run_in_window<digits>(after_digit, value);
            if (channel_.next != channel_.end)
                return static_cast<unsigned char>(*channel_.next);
            if (!refill(channel_))
                return end_of_input;
        }
    }

    std::size_t length() const noexcept { return length_; }

private:
    // The run from the window: stored while the lexeme has room, past that
    // only consumed and counted.  Leaves the window at the first byte that
    // does not belong to the run, or at its end.
    template <class digits>
    bool run_in_window(bool after_digit, std::uint64_t& value) noexcept
    {
        const char* const from = channel_.next;
        const char* const end = channel_.end;
        const std::size_t room = lexeme::capacity - length_;
        const std::size_t count = std::min(room, static_cast<std::size_t>(end - from));
        char* const out = literal_.text + length_;
        std::size_t at = 0;
        for (;;) {
            // Digits alone, the most of any run, in a loop of their own.
            const std::size_t digits_from = at;
            for (int code = 0; at != count && digits::fits(code = static_cast<unsigned char>(from[at])); ++at) {
                out[at] = static_cast<char>(code);
                digits::add(value, code);
            }
            after_digit = after_digit || at != digits_from;
            if (at == count || from[at] != '_' || !after_digit)
                break;
            out[at++] = '_';
            after_digit = false;
        }
        length_ += at;
        const char* next = from + at;
        if (at == room && next != end)
            next = pass_past_capacity<digits>(next, end, after_digit);
        channel_.next = next;
        return after_digit;
    }

    template <class digits>
    const char* pass_past_capacity(const char* next, const char* end, bool& after_digit) noexcept
    {
        const char* const full_at = next;
        for (;;) {
            if (const char* past = digits::pass(next, end); past != next) {
                after_digit = true;
                next = past;
            }
            if (next == end || *next != '_' || !after_digit)
                break;
            after_digit = false;
            ++next;
        }
        past_capacity_ += static_cast<std::size_t>(next - full_at);
        return next;
    }

    text_channel& channel_;
    lexeme& literal_;
    std::size_t length_ = 0;
    std::size_t past_capacity_ = 0;
};

// What loading found: whether the literal was plain (a sign and decimal
// digits that end on a digit, short enough for `magnitude` to hold their
// value), its sign and its magnitude.
struct loaded_literal {
    bool plain = false;
    bool minus = false;
    std::uint64_t magnitude = 0;
};

// The based part and the exponent, after the first digits, at `code`.
void load_rest(loader& load, int code)
{
    std::uint64_t unused = 0;
    bool after_digit = false;
    if (int base_character = code; code == '#' || code == ':') {
        code = load.store_and_peek(code);
        if (extended_digits::fits(code))
            code = load.load_run<extended_digits>(unused, after_digit);
        if (code == base_character)
            code = load.store_and_peek(code);
    }
    if (code == 'E' || code == 'e') {
        code = load.store_and_peek(code);
        if (code == '+' || code == '-')
            code = load.store_and_peek(code);
        if (is_decimal_digit(code))
            load.load_run<decimal_digits>(unused, after_digit);
    }
}

// Stores the characters of one literal, starting at `code`, the character
// the skip stopped at.
loaded_literal load(loader& load, int code)
{
    loaded_literal found;
    if (code == '+' || code == '-') {
        found.minus = code == '-';
        code = load.store_and_peek(code);
    }
    if (!is_decimal_digit(code))
        return found;
    bool after_digit = false;
    code = load.load_run<decimal_digits>(found.magnitude, after_digit);
    if (code == '#' || code == ':' || code == 'E' || code == 'e')
        load_rest(load, code);
    else
        found.plain = after_digit && load.length() <= plain_length;
    return found;
}

scan_outcome rejected_here(std::source_location where = std::source_location::current()) noexcept
{
    return {false, 0, 0, where};
}

// Every loaded character must have been used by the scan.
scan_outcome check_end_of_field(const lexeme& literal, const scan_outcome& outcome) noexcept
{
    if (outcome.valid && outcome.position < literal.stop)
        return rejected_here();
    return outcome;
}

// The value of a plain literal, as the scan would give it, when it lies in
// the range; otherwise the scan is asked, for the check that rejects it.
scan_outcome evaluate_plain(const lexeme& literal, const loaded_literal& found) noexcept
{
    constexpr std::uint64_t largest = 0x7FFF'FFFF;
    const auto used = static_cast<std::uint16_t>(literal.stop);
    if (found.magnitude <= largest) {
        auto value = static_cast<std::int32_t>(found.magnitude);
        return {true, used, found.minus ? -value : value, {}};
    }
    if (found.minus && found.magnitude == largest + 1)
        return {true, used, INT32_MIN, {}};
    return evaluate(literal);
}

// One literal read from the channel, with the check that refused it when it
// is not valid.  Inline in both forms of the get, which are each little more.
[[gnu::always_inline]] inline scan_outcome read_literal(text_channel& channel)
{
    check_read(&channel);
    const int first = skip_before_literal(channel);
    lexeme literal;
    loaded_literal found;
    {
        loader loading(channel, literal);
        found = load(loading, first);
    }
    return found.plain ? evaluate_plain(literal, found) : evaluate(literal);
}

} // namespace

scan_outcome evaluate(const lexeme& literal) noexcept
{
    // Consumed to its end but not evaluated: a value read from the part of a
    // literal that fits the buffer would be a wrong value.
    if (literal.overlong)
        return rejected_here();
    return check_end_of_field(literal, scan_integer(literal.loaded()));
}

integer_entry try_get(text_channel& channel)
{
    scan_outcome outcome = read_literal(channel);
    return {outcome.valid, outcome.value};
}

void get(text_channel& channel, std::int32_t& item)
{
    scan_outcome outcome = read_literal(channel);
    if (!outcome.valid)
        throw data_error(location_text(outcome.where));
    item = outcome.value;
}

} // namespace console
