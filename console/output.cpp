#include "output.hpp"

#include "failures.hpp"
#include "image.hpp"

// The unlocked byte and block writes of the platform's stream file
// (console/platform/LIBRARY/platform_stream.hpp): the program has one thread.
#include "platform_stream.hpp"

namespace console {

namespace {

void check_write(const text_channel& channel)
{
    if (channel.mode == file_mode::in_file)
        raise<failure_kind::mode_error>();
}

// Before the channel is looked at, in both forms of new_line.
void check_spacing(int spacing)
{
    if (spacing < 1)
        raise<failure_kind::constraint_error>();
}

// The writes to the stream, which change no counter.  putc takes (byte,
// channel) in the order the design names them; both are the C library's
// (std::fputc, std::fwrite) with a refusal made device_error.
void putc(char byte, text_channel& channel)
{
    if (write_byte(channel.stream, byte) == EOF)
        raise<failure_kind::device_error>();
}

void write_buf(text_channel& channel, std::string_view text)
{
    if (!write_block(channel.stream, text))
        raise<failure_kind::device_error>();
}

// Before a field is written: a line end first when it does not fit on the
// rest of the line, layout_error when it fits on no line.
void check_on_one_line(text_channel& channel, int length)
{
    check_write(channel);
    if (channel.line_length == 0)
        return;
    if (length > channel.line_length)
        raise<failure_kind::layout_error>();
    if (channel.col + length > channel.line_length + 1)
        new_line(channel, 1);
}

// A finished image, written as one field.
void put_item(text_channel& channel, std::string_view image)
{
    check_on_one_line(channel, static_cast<int>(image.size()));
    put(channel, image);
}

} // namespace

void put(text_channel& channel, char character)
{
    check_write(channel);
    if (channel.line_length != 0 && channel.col > channel.line_length)
        new_line(channel, 1);
    putc(character, channel);
    advance(channel.col);
}

namespace {

// A text on a channel with a line length, character by character, so that a
// line end comes wherever the line is full.  Out of line, it leaves put's
// common path small enough to be inlined: 36 instructions a malformed line.
[[gnu::noinline]] void put_in_lines(text_channel& channel, std::string_view text)
{
    for (char character : text)
        put(channel, character);
}

} // namespace

void put(text_channel& channel, std::string_view text)
{
    check_write(channel);
    if (text.empty())
        return;
    if (channel.line_length != 0) [[unlikely]]
        return put_in_lines(channel, text);
    write_buf(channel, text);
    advance(channel.col, text.size());
}

void put(std::string_view text)
{
    put(channel_of(current_output), text);
}

namespace {

// The line ends of new_line, on a checked channel.
inline void end_lines(text_channel& channel, int spacing)
{
    for (int turn = 0; turn < spacing; ++turn) {
        putc('\n', channel);
        advance(channel.line);
        if (channel.page_length != 0 && channel.line > channel.page_length) [[unlikely]] {
            putc('\f', channel);
            channel.line = 1;
            advance(channel.page);
        }
    }
    channel.col = 1;
}

} // namespace

void new_line(text_channel& channel, int spacing)
{
    check_spacing(spacing);
    check_write(channel);
    end_lines(channel, spacing);
}

void new_line(int spacing)
{
    check_spacing(spacing);
    text_channel& channel = channel_of(current_output);
    check_write(channel);
    end_lines(channel, spacing);
}

void put(text_channel& channel, std::int32_t item, int width, int base)
{
    if (width < 0 || width > static_cast<int>(image_capacity) || base < 2 || base > 16)
        raise<failure_kind::constraint_error>();
    image_buffer image;
    std::size_t length = 0;
    if (base != 10)
        length = set_image_based_integer(item, width, base, image);
    else if (width == 0)
        length = set_image_integer(item, image);
    else
        length = set_image_width_integer(item, width, image);
    put_item(channel, {image, length});
}

void put(std::int32_t item, int width, int base)
{
    put(channel_of(current_output), item, width, base);
}

} // namespace console
