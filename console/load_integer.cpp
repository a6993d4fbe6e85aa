#include "integer_input.hpp"

#include "input.hpp"

namespace console {

namespace {

bool is_decimal_digit(int code) noexcept
{
    return static_cast<unsigned>(code - '0') < 10;
}
bool is_extended_digit(int code) noexcept
{
    return digit_value(code) < 16;
}

void store_char(text_channel& channel, lexeme& literal, int code) noexcept
{
    advance(channel.col);
    literal.append(code);
}

// Stores the next character if it is one of `wanted` and returns it;
// otherwise leaves it unread and returns end_of_input.
int load_one_of(text_channel& channel, lexeme& literal, std::string_view wanted)
{
    int code = getc(channel);
    if (code != end_of_input && wanted.find(static_cast<char>(code)) != std::string_view::npos) {
        store_char(channel, literal, code);
        return code;
    }
    ungetc(code, channel);
    return end_of_input;
}

// Stores a run of digits, each underscore directly after a digit included,
// and returns whether the run was not empty.  A run can be as long as the
// input, so its loop is kept short: the run's column count reaches the
// channel when the run ends (or a read fails), and a byte taken from the
// stream needs no translation when it is a digit.  That byte can come from
// the stream itself because nothing is pushed back inside a run.
template <bool (*is_digit)(int) noexcept>
bool load_run(text_channel& channel, lexeme& literal)
{
    struct column_count {
        text_channel& channel;
        std::size_t stored = 0;

        ~column_count() { advance(channel.col, stored); }
    } counts{channel};

    bool after_digit = false;
    int code = getc(channel);
    for (;;) {
        if (is_digit(code))
            after_digit = true;
        else if (code == '_' && after_digit)
            after_digit = false;
        else
            break;
        ++counts.stored;
        literal.append(code);
        code = read_byte(channel.stream);
        if (!is_digit(code)) [[unlikely]]
            code = translate(channel, code);
    }
    ungetc(code, channel);
    return counts.stored != 0;
}

void load_skip(text_channel& channel)
{
    char character = 0;
    do
        get(channel, character);
    while (character == ' ' || character == '\t');
    ungetc(static_cast<unsigned char>(character), channel);
    --channel.col;
}

bool load_digits(text_channel& channel, lexeme& literal)
{
    return load_run<is_decimal_digit>(channel, literal);
}

void load_extended_digits(text_channel& channel, lexeme& literal)
{
    load_run<is_extended_digit>(channel, literal);
}

} // namespace

int digit_value(int code) noexcept
{
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    return 16;
}

void load_integer(text_channel& channel, lexeme& literal)
{
    load_skip(channel);
    load_one_of(channel, literal, "+-");
    if (!load_digits(channel, literal))
        return;
    if (int base_character = load_one_of(channel, literal, "#:"); base_character != end_of_input) {
        load_extended_digits(channel, literal);
        char closing = static_cast<char>(base_character);
        load_one_of(channel, literal, {&closing, 1});
    }
    if (load_one_of(channel, literal, "Ee") != end_of_input) {
        load_one_of(channel, literal, "+-");
        load_digits(channel, literal);
    }
}

} // namespace console
