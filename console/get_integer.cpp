// The integer get in one pass over the window: after the skip, each
// character that can belong to a literal is consumed and evaluated at once;
// the first that cannot stays unread.  What is consumed:
//   literal    = [sign] run [based-part] [exponent]       (run of decimals)
//   based-part = mark [run of based digits] [the same mark]   (mark # or :)
//   exponent   = ("E" | "e") [sign] [run of decimals]
//   run        = digit { digit | "_" }, an underscore only right after a digit
// and nothing but the sign when no decimal digit follows it.  The literal is
// valid when what was consumed is a literal of integer_input.hpp's syntax in
// full, has at most 255 characters and its value lies in the 32-bit range:
// the underscore and a digit below its base in load_digits, the base in
// scan_based_part, the exponent in scan_exponent, the length and the range
// in result.
#include "integer_input.hpp"

#include "failures.hpp"
#include "input.hpp"

#include <algorithm>

namespace console {

namespace {

// The largest magnitude of a literal, which only a negative one reaches.
constexpr std::uint64_t largest_magnitude = 0x8000'0000;
// Past it a magnitude is out of range whatever follows; held here, it cannot wrap.
constexpr std::uint64_t past_the_range = largest_magnitude + 1;
constexpr std::size_t longest_literal = 255;

// The digits of a run: decimal, or based, which A-F and a-f extend.
constexpr unsigned decimal_digits = 10;
constexpr unsigned based_digits = 16;

// Whether a code (end_of_input as the byte 255) is no digit of a run of `digits`: byte
// arithmetic, no branch, so that a loop of it over a block is vectorised.
constexpr std::uint8_t no_digit(int code, unsigned digits) noexcept
{
    const auto byte = static_cast<std::uint8_t>(code);
    const auto decimal = static_cast<std::uint8_t>(byte - '0');
    const auto letter = static_cast<std::uint8_t>((byte | 0x20U) - 'a');
    const bool no_letter = digits == decimal_digits || letter >= 6;
    return static_cast<std::uint8_t>(static_cast<unsigned>(decimal >= 10) & static_cast<unsigned>(no_letter));
}

constexpr bool is_digit(int code, unsigned digits) noexcept
{
    return no_digit(code, digits) == 0;
}

// A digit's value, 0 to 15 for 0-9, A-F and a-f (bit 5 folds A-F onto a-f).
unsigned digit_value(char digit) noexcept
{
    const auto code = static_cast<unsigned char>(digit);
    return code - unsigned{'0'} < 10 ? code - unsigned{'0'} : (code | 0x20U) - unsigned{'a'} + 10;
}

// How many bytes of whole blocks of digits start `shown`, 256 at once while
// all are digits: a 100 MB literal is rejected in 20 ms, not 160 ms a byte
// at a time (a read(2) loop over it takes 16 ms).
std::size_t pass_digit_blocks(std::string_view shown, unsigned digits) noexcept
{
    constexpr std::size_t block = 256;
    std::size_t count = 0;
    for (; shown.size() - count >= block; count += block) {
        std::uint8_t found = 0;
        for (std::size_t at = count; at != count + block; ++at)
            found |= no_digit(shown[at], digits);
        if (found != 0)
            break;
    }
    return count;
}

// One literal from the window, after the skip: the characters consumed
// reach the column once, and the first check that rejects it `where`.
class literal_reader {
public:
    literal_reader(text_channel& channel, check_location& where) noexcept
        : channel_(channel), window_(channel.window), where_(where)
    {
    }
    ~literal_reader()
    {
        if (length_ != 0)
            advance(channel_.col, length_);
    }

    // The next character joins the literal; returns the one after it.
    int store_char()
    {
        window_.pass();
        ++length_;
        return window_.peek_byte(channel_.stream);
    }

    int load_digits(unsigned digits, unsigned base, std::uint64_t& value);

    void reject(check_location where = check_location::current()) noexcept
    {
        if (valid_)
            where_ = where;
        valid_ = false;
    }

    integer_entry result(bool minus, std::uint64_t magnitude) noexcept;

private:
    text_channel& channel_;
    input_window& window_;
    std::size_t length_ = 0;
    bool valid_ = true;
    check_location& where_;
};

// A run of `digits` from the next character, a digit, across refills: each
// digit added to `value` once, held at past_the_range, and single
// underscores between digits.  Returns the character after the run.
// Inline: out of line, every run paid a call and six registers saved, and a
// plain decimal literal took 262 instructions, not 231.
inline int literal_reader::load_digits(unsigned digits, unsigned base, std::uint64_t& value)
{
    // A local: to the compiler a store through `value` could change the bytes
    // read, and the loop would store it at every digit.
    std::uint64_t sum = value;
    bool above_base = false;
    bool after_underscore = false;
    int code = end_of_input;
    for (;;) {
        const std::string_view shown = window_.shown();
        std::size_t count = 0;
        if (length_ >= longest_literal) {
            // Past the longest literal the value no longer counts: blocks of
            // digits are only passed, an underscore before them then followed
            // by a digit.
            count = pass_digit_blocks(shown, digits);
            after_underscore = after_underscore && count == 0;
        }
        for (; count != shown.size(); ++count) {
            const char byte = shown[count];
            if (is_digit(byte, digits)) {
                const unsigned digit = digit_value(byte);
                above_base |= digit >= base;
                sum = std::min(sum * base + digit, past_the_range);
                after_underscore = false;
            } else if (byte == '_' && !after_underscore) {
                after_underscore = true;
            } else {
                break;
            }
        }
        window_.pass(count);
        length_ += count;
        if (count != shown.size()) {
            code = static_cast<unsigned char>(shown[count]);
            break;
        }
        code = window_.peek_byte(channel_.stream);
        if (code == end_of_input)
            break;
    }
    value = sum;
    if (above_base)
        reject();
    // An underscore stands between two digits, or the run ends on it.
    if (after_underscore)
        reject();
    return code;
}

integer_entry literal_reader::result(bool minus, std::uint64_t magnitude) noexcept
{
    // Consumed to its end, but a literal this long is no literal; and only
    // a negative one reaches the largest magnitude.
    if (length_ > longest_literal || magnitude > largest_magnitude - (minus ? 0 : 1))
        reject();
    if (!valid_)
        return {};
    const auto value = static_cast<std::int64_t>(magnitude);
    return {true, static_cast<std::int32_t>(minus ? -value : value)};
}

// The based part at its mark, the decimal part's value its base: the
// magnitude becomes the based digits' value.  Returns the character after.
int scan_based_part(literal_reader& in, int mark, std::uint64_t& magnitude, unsigned& base)
{
    base = based_digits;
    if (magnitude >= 2 && magnitude <= based_digits)
        base = static_cast<unsigned>(magnitude);
    else
        in.reject();
    magnitude = 0;
    int code = in.store_char();
    if (!is_digit(code, based_digits))
        in.reject();
    else
        code = in.load_digits(based_digits, base, magnitude);
    if (code != mark) {
        in.reject();
        return code;
    }
    return in.store_char();
}

// The exponent at its mark: the magnitude times the base that many times.
void scan_exponent(literal_reader& in, std::uint64_t& magnitude, unsigned base)
{
    int code = in.store_char();
    if (code == '+' || code == '-') {
        // An integer takes no negative exponent.
        if (code == '-')
            in.reject();
        code = in.store_char();
    }
    if (!is_digit(code, decimal_digits)) {
        in.reject();
        return;
    }
    std::uint64_t exponent = 0;
    in.load_digits(decimal_digits, decimal_digits, exponent);
    for (std::uint64_t turn = 0; turn < exponent && magnitude != 0 && magnitude != past_the_range; ++turn)
        magnitude = std::min(magnitude * base, past_the_range);
}

// One literal, from `code`, the character the skip stopped at.
integer_entry scan_integer(literal_reader& in, int code)
{
    bool minus = false;
    if (code == '+' || code == '-') {
        minus = code == '-';
        code = in.store_char();
    }
    std::uint64_t magnitude = 0;
    if (!is_digit(code, decimal_digits)) {
        in.reject();
        return in.result(minus, magnitude);
    }
    code = in.load_digits(decimal_digits, decimal_digits, magnitude);
    unsigned base = decimal_digits;
    if (code == '#' || code == ':')
        code = scan_based_part(in, code, magnitude, base);
    if (code == 'E' || code == 'e')
        scan_exponent(in, magnitude, base);
    return in.result(minus, magnitude);
}

integer_entry read(text_channel& channel, check_location& where)
{
    check_read(channel);
    const int first = load_skip(channel);
    literal_reader in(channel, where);
    return scan_integer(in, first);
}

} // namespace

integer_entry try_get(text_channel& channel)
{
    check_location where;
    return read(channel, where);
}

void get(text_channel& channel, std::int32_t& item)
{
    check_location where;
    const integer_entry read_one = read(channel, where);
    if (!read_one.valid)
        throw data_error(location_text(where));
    item = read_one.value;
}

} // namespace console
