/*
 * Predicts, from a plain text and a position, what an integer read or a line skip consumes and
 * yields. Reading takes two passes: load decides how far the characters of a literal reach, then
 * literal_parser decides whether exactly those characters form a valid one. The loader is
 * deliberately the laxer of the two, so malformed input is still consumed up to a definite point.
 * The functions keep no state between calls; the caller passes each returned position to the next
 * one. Positions count characters of the text from as_read, whose bytes_behind turns them back
 * into byte offsets.
 */
#include "reading_model.hpp"

namespace reading_model {

namespace {

constexpr std::size_t longest_literal = 255;
// Far above the 32-bit range, so a magnitude held here is still refused at the end. Anything below
// it, times a radix of at most 16 plus a digit, stays under 2^45 and cannot overflow 64 bits.
constexpr std::uint64_t huge = std::uint64_t{1} << 40;

bool is_decimal(char character)
{
    return character >= '0' && character <= '9';
}

// 0 to 15 for 0-9, A-F, a-f; none for anything else.
std::optional<unsigned> extended_value(char character)
{
    if (is_decimal(character))
        return static_cast<unsigned>(character - '0');
    if (character >= 'A' && character <= 'F')
        return static_cast<unsigned>(character - 'A' + 10);
    if (character >= 'a' && character <= 'f')
        return static_cast<unsigned>(character - 'a' + 10);
    return std::nullopt;
}

bool is_extended(char character)
{
    return extended_value(character).has_value();
}

std::uint64_t grown(std::uint64_t magnitude, std::uint64_t radix, unsigned digit)
{
    if (magnitude >= huge)
        return huge;
    std::uint64_t next = magnitude * radix + digit;
    return next > huge ? huge : next;
}

// Recursive descent over a whole literal:
//   literal  = [sign] numeral [based] [exponent]
//   numeral  = digit { ["_"] digit }
//   based    = mark numeral-in-base mark      (mark "#" or ":", both alike)
//   exponent = ("E" | "e") ["+"] numeral
class literal_parser {
public:
    explicit literal_parser(std::string_view text) : text_(text) {}

    // Traced on "16#FF#E1": the leading 16 becomes the radix, FF gives 255, and one turn of the
    // exponent gives 4080.
    std::optional<std::int32_t> literal()
    {
        bool minus = take('-');
        if (!minus)
            take('+');
        std::optional<std::uint64_t> leading = numeral(10, false);
        if (!leading)
            return std::nullopt;
        std::uint64_t radix = 10;
        std::uint64_t magnitude = *leading;
        if (at('#') || at(':')) {
            char mark = text_[next_++];
            radix = *leading;
            // A leading numeral that saturated fails this test too, so the radix is small before
            // any digit is read with it.
            if (radix < 2 || radix > 16)
                return std::nullopt;
            std::optional<std::uint64_t> digits = numeral(radix, true);
            if (!digits || !take(mark))
                return std::nullopt;
            magnitude = *digits;
        }
        std::uint64_t exponent = 0;
        if (take('E') || take('e')) {
            // No minus is taken here, so "1E-1" fails at the numeral, although load consumes its
            // sign.
            take('+');
            std::optional<std::uint64_t> count = numeral(10, false);
            if (!count)
                return std::nullopt;
            exponent = *count;
        }
        if (next_ != text_.size())
            return std::nullopt;
        // A zero would never grow and is left at once. Any other magnitude at least doubles each
        // turn and reaches huge within 40 turns, however large the exponent is.
        for (std::uint64_t turn = 0; magnitude != 0 && magnitude < huge && turn < exponent; ++turn)
            magnitude = grown(magnitude, radix, 0);
        return in_range(magnitude, minus);
    }

private:
    bool at(char character) const { return next_ < text_.size() && text_[next_] == character; }

    bool take(char character)
    {
        if (!at(character))
            return false;
        ++next_;
        return true;
    }

    // A digit of a numeral in `radix`: decimal only, or 0-F when `extended`.
    std::optional<unsigned> digit(std::uint64_t radix, bool extended) const
    {
        if (next_ >= text_.size())
            return std::nullopt;
        char character = text_[next_];
        if (!extended && !is_decimal(character))
            return std::nullopt;
        std::optional<unsigned> value = extended_value(character);
        if (value && *value >= radix)
            return std::nullopt;
        return value;
    }

    // An underscore counts only between two digits: "1_0" is 10, while "1__0" and "1_" give none.
    // On failure next_ may already have moved, so callers must give up the whole literal.
    std::optional<std::uint64_t> numeral(std::uint64_t radix, bool extended)
    {
        std::optional<unsigned> first = digit(radix, extended);
        if (!first)
            return std::nullopt;
        ++next_;
        std::uint64_t value = *first;
        for (;;) {
            if (std::optional<unsigned> more = digit(radix, extended)) {
                ++next_;
                value = grown(value, radix, *more);
            } else if (at('_')) {
                ++next_;
                std::optional<unsigned> after = digit(radix, extended);
                if (!after)
                    return std::nullopt;
            } else {
                return value;
            }
        }
    }

    static std::optional<std::int32_t> in_range(std::uint64_t magnitude, bool minus)
    {
        constexpr std::uint64_t lowest_magnitude = std::uint64_t{1} << 31;
        // The range is lopsided: 2147483648 is accepted with a minus and refused without. The
        // negation is done in 64 bits because that magnitude does not fit in 32.
        if (minus && magnitude <= lowest_magnitude)
            return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
        if (!minus && magnitude < lowest_magnitude)
            return static_cast<std::int32_t>(magnitude);
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t next_ = 0;
};

// Loading one literal from `position`: each step takes the next character
// only when it fits, and leaves it otherwise.
class loader {
public:
    loader(std::string_view text, std::size_t position) : text_(text), position_(position) {}

    std::size_t position() const { return position_; }

    template <class Fits>
    bool take_if(Fits fits)
    {
        if (position_ >= text_.size() || !fits(text_[position_]))
            return false;
        ++position_;
        return true;
    }

    // Digits, each underscore that directly follows a digit of the run
    // included; returns whether the run was not empty.
    template <class Is_digit>
    bool run(Is_digit is_digit)
    {
        bool any = false;
        bool after_digit = false;
        for (; position_ < text_.size(); ++position_) {
            char character = text_[position_];
            if (is_digit(character)) {
                after_digit = true;
                any = true;
            } else if (character == '_' && after_digit) {
                after_digit = false;
            } else {
                break;
            }
        }
        return any;
    }

private:
    std::string_view text_;
    std::size_t position_;
};

bool is_sign(char character)
{
    return character == '+' || character == '-';
}

// Returns the position behind the characters taken, which need not form a valid literal: "1__0"
// stops before its second underscore.
std::size_t load(std::string_view text, std::size_t start)
{
    loader literal(text, start);
    literal.take_if(is_sign);
    // Without a digit only a sign can have been taken. "x" consumes nothing, so repeating the read
    // there would fail at the same place.
    if (!literal.run(is_decimal))
        return literal.position();
    if (literal.take_if([](char character) { return character == '#' || character == ':'; })) {
        char mark = text[literal.position() - 1];
        // Digits are taken up to F whatever the radix says; "2#19#" is loaded whole and refused
        // later by the parser.
        literal.run(is_extended);
        // The closing mark must equal the opening one: in "16#FF:" the colon stays unread.
        literal.take_if([&](char character) { return character == mark; });
    }
    if (literal.take_if([](char character) { return character == 'E' || character == 'e'; })) {
        literal.take_if(is_sign);
        literal.run(is_decimal);
    }
    return literal.position();
}

} // namespace

read_text as_read(std::string_view bytes)
{
    read_text text;
    text.bytes_behind.push_back(0);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Stepping onto the LF stores it alone but counts both bytes: "1\r\n2" gives the counts 0,
        // 1, 3, 4. A CR without an LF behind it is kept as a character.
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        text.characters += bytes[at];
        text.bytes_behind.push_back(at + 1);
    }
    return text;
}

std::optional<std::int32_t> evaluate(std::string_view literal)
{
    return literal_parser(literal).literal();
}

get_result get(std::string_view text, std::size_t position, bool page_marks)
{
    auto passed_over = [&](char character) {
        return character == ' ' || character == '\t' || character == '\n' || (page_marks && character == '\f');
    };
    while (position < text.size() && passed_over(text[position]))
        ++position;
    if (position == text.size())
        return {outcome::end_error, 0, position};
    std::size_t end = load(text, position);
    std::string_view loaded = text.substr(position, end - position);
    std::optional<std::int32_t> value;
    // A longer literal is consumed whole all the same, and ends as data_error even if its value
    // would fit.
    if (loaded.size() <= longest_literal)
        value = evaluate(loaded);
    if (!value)
        return {outcome::data_error, 0, end};
    return {outcome::value, *value, end};
}

std::optional<std::size_t> skip_line(std::string_view text, std::size_t position, bool page_marks)
{
    if (position == text.size())
        return std::nullopt;
    std::size_t line_end = text.find('\n', position);
    position = line_end == std::string_view::npos ? text.size() : line_end + 1;
    // Just one form feed directly behind the line goes with it: from the start of "5\n\f6" the
    // result is 3.
    if (page_marks && position < text.size() && text[position] == '\f')
        ++position;
    return position;
}

} // namespace reading_model
