#include "integer_literal.hpp"

#include "byte_reader.hpp"
#include "input.hpp"

namespace console {

namespace {

bool is_extended_digit(int code) noexcept
{
    return digit_value(code) != not_a_digit;
}

// The steps of loading one literal, which share one character of
// look-ahead: the code that the next step looks at is held here rather than
// pushed back and read again by every step, and what is held when loading
// ends is pushed back.  End of input is never held: the step after one that
// met it reads again, as it would after pushing it back.  The stored
// characters are counted here too, and reach the channel's column in one
// step when loading ends (or a read fails).
class loader {
public:
    loader(text_channel& channel, lexeme& literal) noexcept : channel_(channel), literal_(literal) {}
    ~loader() { advance(channel_.col, stored_); }
    loader(const loader&) = delete;
    loader& operator=(const loader&) = delete;

    void load_skip()
    {
        char character = 0;
        do
            get(channel_, character);
        while (character == ' ' || character == '\t');
        // Held, not consumed, so no longer counted.
        --channel_.col;
        next_ = static_cast<unsigned char>(character);
    }

    // Stores the next character if it is `first` or `second` and returns
    // it; otherwise returns end_of_input.
    int load_one_of(int first, int second)
    {
        int code = look();
        if (code != first && code != second)
            return end_of_input;
        store_char(code);
        return code;
    }

    bool load_digits() { return load_run<is_decimal_digit>(); }
    void load_extended_digits() { load_run<is_extended_digit>(); }

    void finish() noexcept { ungetc(next_, channel_); }

private:
    // The channel holds no pushed-back code while loading (the look-ahead is
    // held here), so the next code comes from the stream itself.
    int look()
    {
        if (next_ == end_of_input)
            next_ = translate(channel_, read_byte(channel_.stream));
        return next_;
    }

    void store_char(int code) noexcept
    {
        ++stored_;
        literal_.append(code);
        next_ = end_of_input;
    }

    // Stores a run of digits, each underscore directly after a digit
    // included, and returns whether the run was not empty.  A run can be as
    // long as the input, so its loop is kept short: a byte taken from the
    // stream needs no translation when it is a digit.
    template <bool (*is_digit)(int) noexcept>
    bool load_run()
    {
        const std::size_t stored_before = stored_;
        // A local, which the stores into the literal cannot be taken to change.
        std::FILE* const stream = channel_.stream;
        bool after_digit = false;
        int code = look();
        for (;;) {
            if (is_digit(code))
                after_digit = true;
            else if (code == '_' && after_digit)
                after_digit = false;
            else
                break;
            ++stored_;
            literal_.append(code);
            code = read_byte(stream);
            if (!is_digit(code)) [[unlikely]]
                code = translate(channel_, code);
        }
        next_ = code;
        return stored_ != stored_before;
    }

    text_channel& channel_;
    lexeme& literal_;
    int next_ = end_of_input;
    std::size_t stored_ = 0;
};

} // namespace

void load_integer(text_channel& channel, lexeme& literal)
{
    loader load(channel, literal);
    load.load_skip();
    load.load_one_of('+', '-');
    if (load.load_digits()) {
        if (int base_character = load.load_one_of('#', ':'); base_character != end_of_input) {
            load.load_extended_digits();
            load.load_one_of(base_character, base_character);
        }
        if (load.load_one_of('E', 'e') != end_of_input) {
            load.load_one_of('+', '-');
            load.load_digits();
        }
    }
    load.finish();
}

} // namespace console
