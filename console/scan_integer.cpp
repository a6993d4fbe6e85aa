#include "integer_input.hpp"

#include <cstdint>

namespace console {

namespace {

constexpr std::uint64_t largest_magnitude = 0xFFFF'FFFF;
// An exponent this large overflows whenever the value is not 0.
constexpr unsigned exponent_ceiling = 32;

// One pass over the loaded characters.  Each step returns false when the
// literal breaks a rule, after noting where.
class scanner {
public:
    explicit scanner(std::string_view loaded) noexcept : text_(loaded) {}

    scan_outcome run() noexcept
    {
        if (!scan_sign() || !expect_digit() || !scan_raw_unsigned(magnitude_, largest_magnitude, overflow_))
            return rejected();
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
    int digit_here() const noexcept { return beyond_stop() ? 16 : digit_value(text_[position_]); }
    // The character at the scan position; only when it is not beyond stop.
    char here() const noexcept { return text_[position_]; }

    // Whether the character at the scan position is `first` or `second` and
    // at least one loaded character follows it.
    bool before_stop_at(char first, char second) const noexcept
    {
        return before_stop() && (here() == first || here() == second);
    }

    bool reject(std::source_location where = std::source_location::current()) noexcept
    {
        where_ = where;
        return false;
    }

    scan_outcome rejected() const noexcept { return {false, 0, position_, where_}; }

    // Adds a digit to `value`, which is held just above `ceiling` once it
    // exceeds it, so that the product cannot wrap; `exceeded` is set then.
    static void accumulate(
        std::uint64_t& value, unsigned base, int digit, std::uint64_t ceiling, bool& exceeded) noexcept
    {
        value = value * base + static_cast<unsigned>(digit);
        if (value > ceiling) [[unlikely]] {
            value = ceiling + 1;
            exceeded = true;
        }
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
    // digit; `exceeded` is set when the value passes `ceiling`, and the run
    // is still scanned to its end.
    bool scan_raw_unsigned(std::uint64_t& value, std::uint64_t ceiling, bool& exceeded) noexcept
    {
        value = static_cast<unsigned>(here() - '0');
        ++position_;
        while (!beyond_stop()) {
            if (char character = here(); is_decimal_digit(character)) {
                accumulate(value, 10, character - '0', ceiling, exceeded);
                ++position_;
            } else if (character != '_') {
                break;
            } else if (!scan_underscore(10)) {
                return false;
            }
        }
        return true;
    }

    bool scan_based() noexcept
    {
        char base_character = text_[position_];
        std::size_t base_position = position_;
        if (magnitude_ < 2 || magnitude_ > 16) {
            overflow_ = true;
            magnitude_ = 16;
        }
        base_ = static_cast<unsigned>(magnitude_);
        std::uint64_t decimal_part = magnitude_;
        magnitude_ = 0;
        ++position_;
        for (;;) {
            int digit = digit_here();
            if (digit >= 16) {
                // Only an empty based part such as 16## gets here: the scan
                // goes on after the decimal part, and the end-of-field check
                // rejects what is left.
                magnitude_ = decimal_part;
                base_ = 10;
                position_ = base_position;
                return true;
            }
            if (static_cast<unsigned>(digit) >= base_)
                overflow_ = true;
            else
                accumulate(magnitude_, base_, digit, largest_magnitude, overflow_);
            ++position_;
            if (beyond_stop())
                return reject();
            if (at(base_character)) {
                ++position_;
                return true;
            }
            if (at('_') && !scan_underscore(16))
                return false;
        }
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
        bool at_ceiling = false;
        if (!scan_raw_unsigned(exponent, exponent_ceiling - 1, at_ceiling))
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
            return {true, minus_ ? -value : value, position_, {}};
        }
        if (minus_ && magnitude_ == largest + 1)
            return {true, INT32_MIN, position_, {}};
        reject();
        return rejected();
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::uint64_t magnitude_ = 0;
    unsigned base_ = 10;
    unsigned exponent_ = 0;
    bool minus_ = false;
    bool overflow_ = false;
    std::source_location where_;
};

} // namespace

scan_outcome scan_integer(std::string_view loaded) noexcept
{
    return scanner(loaded).run();
}

} // namespace console
