#include "input.hpp"

#include "byte_reader.hpp"
#include "failures.hpp"

namespace console {

namespace {

[[gnu::cold]] int after_carriage_return(text_channel& channel)
{
    int following = read_byte(channel.stream);
    if (following == '\n')
        return '\n';
    if (following == EOF) {
        if (read_failed(channel.stream))
            raise<failure_kind::device_error>();
    } else if (std::ungetc(following, channel.stream) == EOF) {
        // One character of push-back is always taken, and none is held here.
        raise<failure_kind::device_error>(); // GCOVR_EXCL_LINE
    }
    return '\r';
}

} // namespace

int translate_slow(text_channel& channel, int byte)
{
    if (byte == '\r')
        return after_carriage_return(channel);
    if (read_failed(channel.stream))
        raise<failure_kind::device_error>();
    return end_of_input;
}

void reject_written_channel()
{
    raise<failure_kind::mode_error>();
}

void get(text_channel& channel, char& item)
{
    check_read(&channel);
    for (;;) {
        int code = getc(channel);
        if (code == end_of_input)
            raise<failure_kind::end_error>();
        if (!pass_line_mark(channel, code)) {
            advance(channel.col);
            item = static_cast<char>(code);
            return;
        }
    }
}

namespace {

// Consumes the rest of a line, its line feed included, or all that is left
// of the input.  Read in place, the line feed is looked for in what the
// stream has read ahead (a CR LF pair ends there too, at its LF), and the
// byte reader reads on only at the window's edge.
template <reading how>
void pass_rest_of_line(text_channel& input)
{
    for (;;) {
        if constexpr (how == reading::in_place) {
            std::string_view window = read_ahead(input.stream);
            const char* next = window.data();
            const char* const end = next + window.size();
            // The rest of a rejected line is mostly short: a plain loop.
            while (next != end && *next != '\n')
                ++next;
            if (next != end) {
                advance_to(input.stream, next + 1);
                return;
            }
            advance_to(input.stream, end);
        }
        if (int code = getc(input); code == '\n' || code == end_of_input)
            return;
    }
}

template <reading how>
void skip_lines(text_channel& input, int spacing)
{
    for (int turn = 0; turn < spacing; ++turn) {
        int code = getc(input);
        if (code == end_of_input)
            raise<failure_kind::end_error>();
        if (code != '\n')
            pass_rest_of_line<how>(input);
        input.col = 1;
        advance(input.line);
        // Only a file can be read past its line end without waiting; a
        // terminal or a pipe must not block here for the next line.
        if (input.is_regular_file) {
            code = getc(input);
            if (code == '\f' || code == end_of_input) {
                advance(input.page);
                input.line = 1;
            } else {
                ungetc(code, input);
            }
        }
    }
}

} // namespace

void skip_line(text_channel* channel, int spacing)
{
    if (spacing < 1)
        raise<failure_kind::constraint_error>();
    skip_lines<reading::in_place>(check_read(channel), spacing);
}

void skip_line_byte_by_byte(text_channel& channel, int spacing)
{
    skip_lines<reading::byte_by_byte>(channel, spacing);
}

void skip_line(int spacing)
{
    skip_line(current_input, spacing);
}

void return_held_code(text_channel& channel) noexcept
{
    int code = channel.pushed_back;
    if (code == text_channel::no_pushed_back)
        return;
    channel.pushed_back = text_channel::no_pushed_back;
    // The stream refuses only when it has no room left for a second pushed
    // back byte, and then only a later reader would miss it: the run's own
    // reading is over, so the refusal is not made a failure of the run.
    (void)std::ungetc(code, channel.stream);
}

} // namespace console
