#include "input.hpp"

#include "failures.hpp"

#include <algorithm>
#include <cstring>

namespace console {

namespace {

// Passes the window's bytes that `belongs` accepts, from the next on; how many.
template <class Test>
std::size_t pass_while(input_window& window, Test belongs) noexcept
{
    const std::string_view shown = window.shown();
    const auto count = static_cast<std::size_t>(std::find_if_not(shown.begin(), shown.end(), belongs) - shown.begin());
    window.pass(count);
    return count;
}

// The line and page rule, for `count` marks in a row: a line end starts the
// next line at column 1, a page mark the next page at line 1.
void count_line_ends(text_channel& input, std::size_t count) noexcept
{
    input.col = 1;
    advance(input.line, count);
}

void count_page_marks(text_channel& input, std::size_t count) noexcept
{
    input.line = 1;
    advance(input.page, count);
}

// Passes and counts the run of line ends (LF) or, on a regular file, of page
// marks (FF) that `code`, the next character, starts; false for any other code.
bool pass_marks(text_channel& input, int code) noexcept
{
    if (code == '\n') {
        count_line_ends(input, input.window.pass_line_ends());
        return true;
    }
    if (code == '\f' && input.is_regular_file) {
        count_page_marks(input, pass_while(input.window, [](char byte) { return byte == '\f'; }));
        return true;
    }
    return false;
}

// The next character that is neither a line end nor a page mark, not
// consumed, the marks before it passed and counted; end_error at the end of
// input, for the character get and the skip before a literal alike.
int next_character(text_channel& input)
{
    for (;;) {
        const int code = input.window.peek(input.stream);
        // Marks and blanks all lie at or below ' ': most reads end here, 8 instructions less a literal.
        if (code > ' ')
            return code;
        if (code == end_of_input)
            raise<failure_kind::end_error>();
        if (!pass_marks(input, code))
            return code;
    }
}

} // namespace

void get(text_channel& channel, char& item)
{
    check_read(channel);
    const int code = next_character(channel);
    channel.window.pass();
    advance(channel.col);
    item = static_cast<char>(code);
}

int load_skip(text_channel& input)
{
    for (;;) {
        const int code = next_character(input);
        if (code != ' ' && code != '\t')
            return code;
        advance(input.col, pass_while(input.window, [](char byte) { return byte == ' ' || byte == '\t'; }));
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
    count_page_marks(input, 1);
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
        count_line_ends(input, 1);
        if (input.is_regular_file)
            pass_page_mark(input);
    }
}

void skip_line(int spacing)
{
    skip_line(current_input, spacing);
}

} // namespace console
