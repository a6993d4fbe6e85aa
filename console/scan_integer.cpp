#include "integer_literal.hpp"

#include <cstdint>

namespace console {

namespace {

constexpr std::uint64_t largest_magnitude = 0xFFFF'FFFF;
// An exponent this large overflows whenever the value is not 0.
constexpr unsigned exponent_ceiling = 32;

// One pass over the loaded characters, one step for each part of a literal:
//   literal  = [sign] decimal [based] [exponent]
//   decimal  = digit { ["_"] digit }
//   based    = mark based-digit { ["_"] based-digit } mark   (mark "#" or ":")
//   exponent = ("E" | "e") ["+"] decimal
// Each step returns false when the literal breaks a rule, after noting where.
class scanner {
public:
    explicit scanner(std::string_view loaded) noexcept : text_(loaded) {}

    scan_outcome run() noexcept
    {
        if (!scan_sign() || !expect_digit() || !scan_raw_unsigned(magnitude_, largest_magnitude))
            return rejected();
        // A sign and plain decimal digits, the common literal: nothing but
        // the range is left to check.
        if (beyond_stop())
            return range();
        if (before_stop_at('#', ':') && !scan_based())
            return rejected();
        if (before_stop_at('E', 'e') && !scan_exponent())
            return rejected();
        if (!scale())
            return rejected();
        if (overflow_) {
            reject();
            return rejected();
        }
        return range();
    }

private:
    // Scan positions count from 0; "before stop" means that at least one
    // loaded character follows the current one.
    bool beyond_stop() const noexcept { return position_ >= text_.size(); }
    bool before_stop() const noexcept { return position_ + 1 < text_.size(); }
    bool at(char character) const noexcept { return !beyond_stop() && text_[position_] == character; }
    int digit_here() const noexcept { return beyond_stop() ? not_a_digit : digit_value(text_[position_]); }
    // The character at the scan position; only when it is not beyond stop.
    char here() const noexcept { return text_[position_]; }

    // Whether the character at the scan position is `first` or `second` and
    // at least one loaded character follows it.
    bool before_stop_at(char first, char second) const noexcept
    {
        return before_stop() && (here() == first || here() == second);
    }

    bool reject(check_location where = check_location::current()) noexcept
    {
        where_ = where;
        return false;
    }

    scan_outcome rejected() const noexcept { return {false, used(), 0, where_}; }

    // The scan position as the outcome holds it: at most the lexeme's
    // capacity.
    std::uint16_t used() const noexcept { return static_cast<std::uint16_t>(position_); }

    // Adds a digit to `value`, which is held just above `ceiling` once it
    // exceeds it, so that the product cannot wrap.
    static void accumulate(std::uint64_t& value, unsigned base, int digit, std::uint64_t ceiling) noexcept
    {
        value = value * base + static_cast<unsigned>(digit);
        if (value > ceiling) [[unlikely]]
            value = ceiling + 1;
    }

    bool scan_sign() noexcept
    {
        if (beyond_stop())
            return reject();
        if (char sign = here(); sign == '-' || sign == '+') {
            minus_ = sign == '-';
            ++position_;
            if (beyond_stop())
                return reject();
        }
        return true;
    }

    // Only after scan_sign, which leaves a character at the scan position.
    bool expect_digit() noexcept { return is_decimal_digit(here()) || reject(); }

    // An underscore must be followed, among the loaded characters, by a
    // digit below `limit`.
    bool scan_underscore(int limit) noexcept
    {
        if (position_ + 1 >= text_.size() || digit_value(text_[position_ + 1]) >= limit)
            return reject();
        ++position_;
        return true;
    }

    // A run of decimal digits with single underscores, which starts with a
    // digit; `value` is held just above `ceiling` once it passes it, and the
    // run is still scanned to its end.
    bool scan_raw_unsigned(std::uint64_t& value, std::uint64_t ceiling) noexcept
    {
        value = static_cast<unsigned>(here() - '0');
        ++position_;
        while (!beyond_stop()) {
            if (char character = here(); is_decimal_digit(character)) {
                accumulate(value, 10, character - '0', ceiling);
                ++position_;
            } else if (character != '_') {
                break;
            } else if (!scan_underscore(10)) {
                return false;
            }
        }
        return true;
    }

    enum class based_digits { closed, missing, unclosed };

    // Only where a base character stands before stop.  A based part whose
    // digits are missing (16##) is abandoned: the scan goes on after the
    // decimal part, and the end-of-field check rejects what is left.
    bool scan_based() noexcept
    {
        const std::size_t mark_position = position_;
        const char mark = here();
        take_base();
        const std::uint64_t decimal_part = magnitude_;
        ++position_;
        based_digits found = scan_based_digits(mark);
        if (found == based_digits::missing) [[unlikely]]
            abandon_based(mark_position, decimal_part);
        return found != based_digits::unclosed;
    }

    // Back to the decimal part and to the base character.  A magnitude that
    // the based digits took past the largest still rejects the literal.
    void abandon_based(std::size_t mark_position, std::uint64_t decimal_part) noexcept
    {
        if (magnitude_ > largest_magnitude)
            overflow_ = true;
        magnitude_ = decimal_part;
        base_ = 10;
        position_ = mark_position;
    }

    // The decimal part is the base.  One outside 2 to 16 rejects the
    // literal, and the based digits are scanned in base 16.
    void take_base() noexcept
    {
        if (magnitude_ < 2 || magnitude_ > 16) {
            overflow_ = true;
            magnitude_ = 16;
        }
        base_ = static_cast<unsigned>(magnitude_);
    }

    // The digits of a based part, with single underscores between them, up
    // to and past the closing `mark`, as the magnitude.
    based_digits scan_based_digits(char mark) noexcept
    {
        magnitude_ = 0;
        for (;;) {
            int digit = digit_here();
            if (digit == not_a_digit)
                return based_digits::missing;
            add_based_digit(digit);
            ++position_;
            if (beyond_stop()) {
                reject();
                return based_digits::unclosed;
            }
            if (at(mark)) {
                ++position_;
                return based_digits::closed;
            }
            if (at('_') && !scan_underscore(16))
                return based_digits::unclosed;
        }
    }

    // A digit not below the base rejects the literal and adds nothing.
    void add_based_digit(int digit) noexcept
    {
        if (static_cast<unsigned>(digit) >= base_)
            overflow_ = true;
        else
            accumulate(magnitude_, base_, digit, largest_magnitude);
    }

    bool scan_exponent() noexcept
    {
        std::size_t mark_position = position_;
        ++position_;
        if (at('+'))
            ++position_;
        if (digit_here() >= 10) {
            // No exponent ("1E", "1E+", "1E-1"): the mark stays unused.
            position_ = mark_position;
            return true;
        }
        std::uint64_t exponent = 0;
        if (!scan_raw_unsigned(exponent, exponent_ceiling - 1))
            return false;
        exponent_ = static_cast<unsigned>(exponent);
        return true;
    }

    bool scale() noexcept
    {
        if (magnitude_ == 0)
            return true;
        // The magnitude is at most 2**32 and the base at most 16, so the
        // product cannot wrap; a division by the base would cost more than
        // the whole rest of the scan.
        for (unsigned turn = 0; turn < exponent_; ++turn) {
            if (magnitude_ * base_ > largest_magnitude)
                return reject();
            magnitude_ *= base_;
        }
        return true;
    }

    scan_outcome range() noexcept
    {
        constexpr std::uint64_t largest = 0x7FFF'FFFF;
        if (magnitude_ <= largest) {
            auto value = static_cast<std::int32_t>(magnitude_);
            return {true, used(), minus_ ? -value : value, {}};
        }
        if (minus_ && magnitude_ == largest + 1)
            return {true, used(), INT32_MIN, {}};
        reject();
        return rejected();
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::uint64_t magnitude_ = 0;
    unsigned base_ = 10;
    unsigned exponent_ = 0;
    bool minus_ = false;
    // The literal is rejected, but the scan runs on: set for a base out of
    // range and for a digit not below the base.  A magnitude past the
    // largest is held just above it, which no later step accepts, so it
    // needs the flag only when an abandoned based part gives the decimal
    // part back.
    bool overflow_ = false;
    check_location where_;
};

} // namespace

scan_outcome scan_integer(std::string_view loaded) noexcept
{
    return scanner(loaded).run();
}

} // namespace console
