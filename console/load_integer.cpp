#include "integer_literal.hpp"

#include "byte_reader.hpp"
#include "input.hpp"

// digits_x86_64.hpp or digits_portable.hpp, as the build chooses.
#include CONSOLE_DIGITS_HEADER

#include <algorithm>

namespace console {

namespace {

// The two kinds of digit run, each with the way to pass over a stretch of
// its digits that the lexeme has no room for.
struct decimal_digits {
    static bool fits(int code) noexcept { return is_decimal_digit(code); }
    static const char* skip(const char* from, const char* to) noexcept { return skip_decimal_digits(from, to); }
};

struct extended_digits {
    static bool fits(int code) noexcept { return digit_value(code) != not_a_digit; }
    static const char* skip(const char* from, const char* to) noexcept
    {
        return std::find_if_not(from, to, [](char byte) { return fits(static_cast<unsigned char>(byte)); });
    }
};

// The steps of loading one literal, which share one character of
// look-ahead: the code that the next step looks at is held here rather than
// pushed back and read again by every step, and what is held when loading
// ends is pushed back.  End of input is never held: the step after one that
// met it reads again, as it would after pushing it back.  The lexeme's
// length and the characters consumed past its capacity are kept here while
// loading, and reach the lexeme and the channel's column in one step when
// loading ends (or a read fails).
//
// Read in place, the stream's read-ahead is a window held in locals, and the
// stream learns how far it was read (`sync`) before anything else reads it:
// the byte reader at the window's edge, for a carriage return, or when
// loading ends.  So the stream's buffer is filled exactly when reading byte
// by byte would fill it, and the two consume and hold the same.
template <reading how>
class loader {
public:
    loader(text_channel& channel, lexeme& literal) noexcept : channel_(channel), literal_(literal) { reload(); }
    ~loader()
    {
        literal_.stop = length_;
        literal_.overlong = past_capacity_ != 0;
        advance(channel_.col, length_ + past_capacity_);
    }
    loader(const loader&) = delete;
    loader& operator=(const loader&) = delete;

    void load_skip()
    {
        if (int code = channel_.pushed_back; code != text_channel::no_pushed_back) {
            channel_.pushed_back = text_channel::no_pushed_back;
            if (!pass_over(code))
                return hold_after_skip(code);
        }
        for (;;) {
            if constexpr (how == reading::in_place) {
                while (next_ != end_ && *next_ != '\r') {
                    auto byte = static_cast<unsigned char>(*next_++);
                    if (!pass_over(byte))
                        return hold_after_skip(byte);
                }
            }
            // The character get takes the rest, with its end_error.
            sync();
            char character = 0;
            get(channel_, character);
            reload();
            if (character != ' ' && character != '\t') {
                // Held, not consumed, so no longer counted.
                --channel_.col;
                held_ = static_cast<unsigned char>(character);
                return;
            }
        }
    }

    // Stores the next character if it is `first` or `second` and returns
    // it; otherwise returns end_of_input.
    int load_one_of(int first, int second)
    {
        int code = look();
        if (code != first && code != second)
            return end_of_input;
        store_char(code);
        held_ = end_of_input;
        return code;
    }

    bool load_digits() { return load_run<decimal_digits>(); }
    void load_extended_digits() { load_run<extended_digits>(); }

    void finish() noexcept
    {
        ungetc(held_, channel_);
        sync();
    }

private:
    // The next code, and the byte reader's failures.  A carriage return is
    // left to the byte reader, which reads on to see whether a line feed
    // follows.
    int take()
    {
        if constexpr (how == reading::in_place) {
            if (next_ != end_ && *next_ != '\r') [[likely]]
                return static_cast<unsigned char>(*next_++);
        }
        sync();
        int code = translate(channel_, read_byte(channel_.stream));
        reload();
        return code;
    }

    void reload() noexcept
    {
        if constexpr (how == reading::in_place) {
            std::string_view window = read_ahead(channel_.stream);
            next_ = window.data();
            end_ = window.data() + window.size();
        }
    }

    void sync() noexcept
    {
        if constexpr (how == reading::in_place)
            advance_to(channel_.stream, next_);
    }

    // Counts a blank, a line end or a page mark that the skip passes over,
    // as the character get counts them; false for any other code.
    bool pass_over(int code) noexcept
    {
        if (code > ' ') [[likely]]
            return false;
        if (code == ' ' || code == '\t') {
            advance(channel_.col);
            return true;
        }
        return pass_line_mark(channel_, code);
    }

    // The column as the character get leaves it after a character that the
    // skip then holds.
    void hold_after_skip(int code) noexcept
    {
        advance(channel_.col);
        --channel_.col;
        held_ = code;
    }

    // The channel holds no pushed-back code while loading (the look-ahead is
    // held here), so the next code comes from the stream itself.
    int look()
    {
        if (held_ == end_of_input)
            held_ = take();
        return held_;
    }

    // Past the capacity a character is consumed and counted, not kept.
    void store_char(int code) noexcept
    {
        if (length_ < lexeme::capacity) [[likely]]
            literal_.text[length_++] = static_cast<char>(code);
        else
            ++past_capacity_;
    }

    // Stores a run of digits, each underscore directly after a digit
    // included, and returns whether the run was not empty.  After each
    // stored character the run goes on in place as far as the window shows
    // it, so the byte reader is met only at the window's edge.
    template <class digits>
    bool load_run()
    {
        int code = look();
        if (!digits::fits(code))
            return false;
        bool after_digit = true;
        for (;;) {
            store_char(code);
            if constexpr (how == reading::in_place)
                after_digit = load_run_in_place<digits>(after_digit);
            code = take();
            if (digits::fits(code))
                after_digit = true;
            else if (code == '_' && after_digit)
                after_digit = false;
            else
                break;
        }
        held_ = code;
        return true;
    }

    // The run from the window: stored while the lexeme has room, past that
    // only consumed and counted.  Leaves the window at the first byte that
    // does not belong to the run, or at its end.
    template <class digits>
    bool load_run_in_place(bool after_digit) noexcept
    {
        const char* next = next_;
        const char* const end = end_;
        const std::size_t room = lexeme::capacity - length_;
        const char* const room_end = static_cast<std::size_t>(end - next) > room ? next + room : end;
        char* const text = literal_.text;
        std::size_t length = length_;
        for (;;) {
            // Digits alone, the most of any run, in a loop of their own.
            const char* const digits_from = next;
            while (next != room_end && digits::fits(static_cast<unsigned char>(*next)))
                text[length++] = *next++;
            if (next != digits_from)
                after_digit = true;
            if (next == room_end || *next != '_' || !after_digit)
                break;
            text[length++] = *next++;
            after_digit = false;
        }
        length_ = length;
        if (next == room_end && next != end && length_ == lexeme::capacity) {
            const char* const full_at = next;
            for (;;) {
                if (const char* past = digits::skip(next, end); past != next) {
                    after_digit = true;
                    next = past;
                }
                if (next == end || *next != '_' || !after_digit)
                    break;
                after_digit = false;
                ++next;
            }
            past_capacity_ += static_cast<std::size_t>(next - full_at);
        }
        next_ = next;
        return after_digit;
    }

    text_channel& channel_;
    lexeme& literal_;
    int held_ = end_of_input;
    std::size_t length_ = 0;
    std::size_t past_capacity_ = 0;
    // The window, read in place: the next byte and the end.
    const char* next_ = nullptr;
    const char* end_ = nullptr;
};

template <reading how>
void load(text_channel& channel, lexeme& literal)
{
    loader<how> load(channel, literal);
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

} // namespace

void load_integer(text_channel& channel, lexeme& literal)
{
    load<reading::in_place>(channel, literal);
}

void load_integer_byte_by_byte(text_channel& channel, lexeme& literal)
{
    load<reading::byte_by_byte>(channel, literal);
}

} // namespace console
