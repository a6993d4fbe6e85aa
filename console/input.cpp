#include "input.hpp"

#include "byte_runs.hpp"
#include "cursor.hpp"
#include "failures.hpp"

#include "platform_stream.hpp"

#include <cstring>
#include <utility>

namespace console {

bool refill(text_channel& channel)
{
    refill_window(channel.stream, channel.next, channel.end, channel.byte);
    if (channel.next != channel.end)
        return true;
    if (read_failed(channel.stream))
        raise<failure_kind::device_error>();
    return false;
}

int fold_carriage_return(text_channel& channel)
{
    const char* const after = channel.next + 1;
    if (after != channel.end) {
        if (*after != '\n')
            return '\r';
        channel.next = after + 1;
        return '\n';
    }
    // The CR leaves with its window, held until the next one shows what
    // follows it.
    channel.next = after;
    channel.carriage_return = true;
    if (!refill(channel) || *channel.next != '\n')
        return '\r';
    ++channel.next;
    channel.carriage_return = false;
    return '\n';
}

int take_slow(text_channel& channel)
{
    if (std::exchange(channel.carriage_return, false))
        return '\r';
    if (channel.next == channel.end && !refill(channel))
        return end_of_input;
    if (*channel.next != '\r')
        return static_cast<unsigned char>(*channel.next++);
    const int code = fold_carriage_return(channel);
    // A lone CR is consumed where it is: in the window or held.
    if (code == '\r' && !std::exchange(channel.carriage_return, false))
        ++channel.next;
    return code;
}

void give_back_read_ahead(text_channel& channel) noexcept
{
    give_back(channel.stream, channel.next, channel.end, channel.carriage_return);
    channel.next = nullptr;
    channel.end = nullptr;
    channel.carriage_return = false;
}

void reject_written_channel()
{
    raise<failure_kind::mode_error>();
}

void get(text_channel& channel, char& item)
{
    check_read(&channel);
    for (;;) {
        int code = take(channel);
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

// What the skip before a literal passes over, counted as the character get
// counts it: held here while skipping, so in registers, and added to the
// channel once.  A line end sets the column back to 1, a page mark the line.
struct passed_marks {
    std::size_t columns = 0;
    std::size_t lines = 0;
    std::size_t pages = 0;
    bool line_ended = false;
    bool page_ended = false;

    void line_ends(std::size_t count) noexcept
    {
        columns = 0;
        line_ended = true;
        lines += count;
    }

    void page_marks(std::size_t count) noexcept
    {
        lines = 0;
        page_ended = true;
        pages += count;
    }

    void add_to(text_channel& channel) const noexcept
    {
        if (line_ended)
            channel.col = 1;
        if (columns != 0)
            advance(channel.col, columns);
        if (page_ended)
            channel.line = 1;
        if (lines != 0)
            advance(channel.line, lines);
        if (pages != 0)
            advance(channel.page, pages);
    }
};

// The skip within one window: passes over blanks, line ends and (where
// `page_marks`) page marks from `next`, a run of the same byte at a time,
// and returns where it stopped: at the window's end, at a carriage return
// that the window does not show followed by a line feed, or at the first
// other character.
const char* pass_in_window(const char* next, const char* end, bool page_marks, passed_marks& passed) noexcept
{
    while (next != end) {
        const char* const from = next;
        const char byte = *next;
        if (byte == ' ' || byte == '\t') {
            next = byte == ' ' ? pass_run_of(next, end, ' ') : next + 1;
            passed.columns += static_cast<std::size_t>(next - from);
        } else if (byte == '\n') {
            next = pass_run_of(next, end, '\n');
            passed.line_ends(static_cast<std::size_t>(next - from));
        } else if (byte == '\r' && end - next >= 2 && next[1] == '\n') {
            next = pass_crlf_pairs(next, end);
            passed.line_ends(static_cast<std::size_t>(next - from) / 2);
        } else if (byte == '\f' && page_marks) {
            next = pass_run_of(next, end, '\f');
            passed.page_marks(static_cast<std::size_t>(next - from));
        } else {
            return next;
        }
    }
    return next;
}

} // namespace

int skip_before_literal_slow(text_channel& channel)
{
    passed_marks passed;
    int code = '\r';
    while (!channel.carriage_return) {
        channel.next = pass_in_window(channel.next, channel.end, channel.is_regular_file, passed);
        if (channel.next == channel.end) {
            if (refill(channel))
                continue;
            code = end_of_input;
            break;
        }
        code = static_cast<unsigned char>(*channel.next);
        // A CR that the window does not show followed by a line feed.
        if (code != '\r' || fold_carriage_return(channel) == '\r')
            break;
        passed.line_ends(1);
    }
    passed.add_to(channel);
    if (code == end_of_input)
        raise<failure_kind::end_error>();
    return code;
}

namespace {

// Consumes the rest of a line, its line feed included, or all that is left
// of the input: the line feed is looked for in the window (a CR LF pair ends
// there too, at its LF) by the C library's memchr.  The rest of a rejected
// line is mostly short, so its first byte is looked at before the call;
// the window is not empty when it is called.
void pass_rest_of_line(text_channel& input)
{
    do {
        const char* const next = input.next;
        const auto* found = *next == '\n'
            ? next
            : static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(input.end - next)));
        if (found != nullptr) {
            input.next = found + 1;
            return;
        }
        input.next = input.end;
    } while (refill(input));
}

// Only a file can be read past its line end without waiting; a terminal or
// a pipe must not block here for the next line.  On a file, a page mark or
// the end of input right after a line end ends the page.
void pass_page_mark(text_channel& input)
{
    const int code = peek_byte(input);
    if (code != '\f' && code != end_of_input)
        return;
    if (code == '\f')
        ++input.next;
    advance(input.page);
    input.line = 1;
}

void skip_lines(text_channel& input, int spacing)
{
    for (int turn = 0; turn < spacing; ++turn) {
        int code = take(input);
        if (code == end_of_input)
            raise<failure_kind::end_error>();
        if (code != '\n' && (input.next != input.end || refill(input)))
            pass_rest_of_line(input);
        input.col = 1;
        advance(input.line);
        if (input.is_regular_file)
            pass_page_mark(input);
    }
}

} // namespace

void skip_line(text_channel* channel, int spacing)
{
    if (spacing < 1)
        raise<failure_kind::constraint_error>();
    skip_lines(check_read(channel), spacing);
}

void skip_line(int spacing)
{
    skip_line(current_input, spacing);
}

} // namespace console
