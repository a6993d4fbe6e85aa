#include "input.hpp"

#include "failures.hpp"

#include <cstring>

namespace console {

namespace {

// Counts a line end or, on a regular file, a page mark; false for any other code.
bool count_line_mark(text_channel& input, int code) noexcept
{
    if (code == '\n') {
        input.col = 1;
        advance(input.line);
        return true;
    }
    if (code == '\f' && input.is_regular_file) {
        input.line = 1;
        advance(input.page);
        return true;
    }
    return false;
}

} // namespace

void get(text_channel& channel, char& item)
{
    check_read(channel);
    for (;;) {
        const int code = channel.window.take(channel.stream);
        if (code == end_of_input)
            raise<failure_kind::end_error>();
        if (!count_line_mark(channel, code)) {
            advance(channel.col);
            item = static_cast<char>(code);
            return;
        }
    }
}

namespace {

// Consumes the rest of a line, its line feed included (a CR LF pair ends
// there too, at its LF), or all that is left of the input; end_error when
// no input is left at all.
void pass_rest_of_line(text_channel& input)
{
    input_window& window = input.window;
    int code = window.peek_byte(input.stream);
    if (code == end_of_input)
        raise<failure_kind::end_error>();
    for (; code != end_of_input; code = window.peek_byte(input.stream)) {
        window.pass();
        if (code == '\n')
            return;
        const std::string_view shown = window.shown();
        // Most rejected lines end right after the byte that was rejected:
        // looked at first, it spares a malformed line 20 instructions.
        if (!shown.empty() && shown[0] == '\n') {
            window.pass(1);
            return;
        }
        if (const void* found = std::memchr(shown.data(), '\n', shown.size()); found != nullptr) {
            window.pass(static_cast<std::size_t>(static_cast<const char*>(found) - shown.data()) + 1);
            return;
        }
        window.pass(shown.size());
    }
}

// Only a file can be read past its line end without waiting; a terminal or
// a pipe must not block here for the next line.  On a file, a page mark or
// the end of input right after a line end ends the page.
void pass_page_mark(text_channel& input)
{
    const int code = input.window.peek_byte(input.stream);
    if (code != '\f' && code != end_of_input)
        return;
    if (code == '\f')
        input.window.pass();
    advance(input.page);
    input.line = 1;
}

} // namespace

void skip_line(text_channel* channel, int spacing)
{
    if (spacing < 1)
        raise<failure_kind::constraint_error>();
    text_channel& input = channel_of(channel);
    check_read(input);
    for (int turn = 0; turn < spacing; ++turn) {
        pass_rest_of_line(input);
        input.col = 1;
        advance(input.line);
        if (input.is_regular_file)
            pass_page_mark(input);
    }
}

void skip_line(int spacing)
{
    skip_line(current_input, spacing);
}

} // namespace console
