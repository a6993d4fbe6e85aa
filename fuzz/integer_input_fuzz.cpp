// Fuzz target for the integer reader.  The input's first byte chooses
// whether the channel reads like a regular file (form feeds are page marks)
// and the size of the stream's buffer (its default, or 1 to 127 bytes, so
// that what the stream has read ahead ends anywhere in a literal); the rest
// is the stream.  The target reads it as the dialogue does (the integer
// `get`, and `skip_line` after each data_error), with the reader as the
// program has it, and stops at the first property that does not hold:
// - each call consumes exactly what the reading model says, and what follows
//   stays unread: what the channel gives back to its stream when it is
//   closed is the rest of the input, byte for byte;
// - a value comes back exactly when the model accepts the loaded literal,
//   and it is the model's value; otherwise data_error or end_error as the
//   model says.
// It also writes the integer from the next bytes with the integer `put`, in
// a base from 2 to 16 and a width from 0 to 40, and reads the field back: it
// must give the same value and nothing more.
#include "console/channels.hpp"
#include "console/closing.hpp"
#include "console/failures.hpp"
#include "console/input.hpp"
#include "console/integer_input.hpp"
#include "console/output.hpp"
#include "reading_model.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int most_calls = 64;

[[noreturn]] void violated(const char* property, std::string_view detail)
{
    std::fprintf(stderr, "property violated: %s (%.*s)\n", property, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// A read stream over a copy of `bytes`, reading ahead `buffer_size` bytes at
// a time (0 for the stream's own buffer); fmemopen refuses an empty buffer,
// so an empty input reads from /dev/null.
class stream_over {
public:
    explicit stream_over(std::string_view bytes, std::size_t buffer_size = 0) : copy_(bytes), buffer_(buffer_size, '\0')
    {
        stream_ = copy_.empty() ? std::fopen("/dev/null", "r") : fmemopen(copy_.data(), copy_.size(), "r");
        if (stream_ == nullptr)
            violated("the test stream opens", std::strerror(errno));
        if (buffer_size != 0 && std::setvbuf(stream_, buffer_.data(), _IOFBF, buffer_size) != 0)
            violated("the test stream takes its buffer", std::strerror(errno));
    }
    ~stream_over() { std::fclose(stream_); }
    stream_over(const stream_over&) = delete;
    stream_over& operator=(const stream_over&) = delete;

    std::FILE* get() const { return stream_; }

private:
    std::string copy_;
    std::string buffer_;
    std::FILE* stream_ = nullptr;
};

struct read_result {
    reading_model::outcome result = reading_model::outcome::value;
    std::int32_t value = 0;
};

// The integer get as the program has it.
read_result get_integer(console::text_channel& channel)
{
    read_result read;
    try {
        console::get(channel, read.value);
    } catch (const console::data_error&) {
        read.result = reading_model::outcome::data_error;
    } catch (const console::end_error&) {
        read.result = reading_model::outcome::end_error;
    }
    return read;
}

// What the reader has consumed agrees with the model's count of consumed
// characters: the channel gives its stream back what it read ahead and did
// not consume, after which the stream's position is right behind the bytes
// of the consumed characters.  The next read takes the stream's read-ahead
// afresh, so every call also checks the giving back.
void check_consumed(
    console::text_channel& channel, const reading_model::read_text& text, std::size_t consumed, std::string_view after)
{
    channel.window.give_back(channel.stream);
    long offset = std::ftell(channel.stream);
    if (offset < 0 || static_cast<std::size_t>(offset) != text.bytes_behind[consumed])
        violated("exactly the loaded characters are consumed", after);
}

enum class call { get, skip_line, none };

// One skip_line, checked against the model: the call after it, none once
// input has ended.
call skip_line_as_the_model_does(
    console::text_channel& channel, const reading_model::read_text& text, std::size_t& position, bool regular_file)
{
    std::string_view characters = text.characters;
    std::string_view where = characters.substr(position);
    std::optional<std::size_t> after = reading_model::skip_line(characters, position, regular_file);
    try {
        console::skip_line(&channel, 1);
    } catch (const console::end_error&) {
        if (after)
            violated("skip_line fails only at the end of input", where);
        return call::none;
    }
    if (!after)
        violated("skip_line at the end of input raises end_error", where);
    position = *after;
    check_consumed(channel, text, position, where);
    return call::get;
}

// One integer get, checked against the model: the call after it, none once
// input has ended.
call get_as_the_model_does(
    console::text_channel& channel, const reading_model::read_text& text, std::size_t& position, bool regular_file)
{
    std::string_view characters = text.characters;
    std::string_view where = characters.substr(position);
    reading_model::get_result expected = reading_model::get(characters, position, regular_file);
    read_result read = get_integer(channel);
    reading_model::outcome actual = read.result;
    if (actual != expected.result)
        violated("get succeeds or fails as the model does", where);
    if (actual == reading_model::outcome::value && read.value != expected.value)
        violated("get gives the model's value", where);
    position = expected.position;
    if (actual == reading_model::outcome::end_error)
        return call::none;
    check_consumed(channel, text, position, where);
    return actual == reading_model::outcome::data_error ? call::skip_line : call::get;
}

// Closing the channel gives its stream back what it did not consume: the
// stream then reads the rest of the input, from the first byte behind the
// characters consumed.
void check_given_back(
    console::text_channel& channel, std::string_view bytes, const reading_model::read_text& text, std::size_t consumed)
{
    console::close(&channel);
    std::string rest;
    for (int code = std::fgetc(channel.stream); code != EOF; code = std::fgetc(channel.stream))
        rest.push_back(static_cast<char>(code));
    if (rest != bytes.substr(text.bytes_behind[consumed]))
        violated("the stream reads on right after what the channel consumed", rest);
}

void read_like_the_dialogue(std::string_view bytes, bool regular_file, std::size_t buffer_size)
{
    stream_over stream(bytes, buffer_size);
    console::text_channel channel;
    console::init_channel(channel, stream.get(), console::file_mode::in_file);
    channel.is_regular_file = regular_file;
    reading_model::read_text text = reading_model::as_read(bytes);

    std::size_t position = 0;
    call next = call::get;
    for (int turn = 0; turn < most_calls && next != call::none; ++turn) {
        next = next == call::skip_line ? skip_line_as_the_model_does(channel, text, position, regular_file)
                                       : get_as_the_model_does(channel, text, position, regular_file);
    }
    check_given_back(channel, bytes, text, position);
}

// The field written by the integer `put`, as its stream received it.
std::string field_of(std::int32_t value, int width, int base)
{
    char* bytes = nullptr;
    std::size_t length = 0;
    std::FILE* memory = open_memstream(&bytes, &length);
    if (memory == nullptr)
        violated("the output stream opens", std::strerror(errno));
    console::text_channel channel;
    console::init_channel(channel, memory, console::file_mode::out_file);
    console::put(channel, value, width, base);
    std::fclose(memory);
    std::string field(bytes, length);
    std::free(bytes);
    return field;
}

void write_and_read_back(std::int32_t value, int width, int base)
{
    std::string field = field_of(value, width, base);
    std::string detail = std::to_string(value) + " in base " + std::to_string(base) + ", width " + std::to_string(width)
        + ": \"" + field + "\"";
    std::size_t blanks = std::min(field.find_first_not_of(' '), field.size());
    std::size_t image = field.size() - blanks;
    if (field.size() != std::max(static_cast<std::size_t>(width), image) || (blanks != 0 && image >= field.size()))
        violated("blanks in front fill the field to its width, and only they", detail);
    stream_over stream(field);
    console::text_channel channel;
    console::init_channel(channel, stream.get(), console::file_mode::in_file);
    std::int32_t read_back = 0;
    try {
        console::get(channel, read_back);
    } catch (const console::failure&) {
        violated("a written field reads back", detail);
    }
    if (read_back != value)
        violated("a written field reads back as the same value", detail);
    if (channel.window.take(channel.stream) != console::end_of_input)
        violated("reading a field back consumes all of it", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool regular_file = (data[0] & 1) != 0;
    const std::size_t buffer_size = data[0] >> 1;
    read_like_the_dialogue(bytes, regular_file, buffer_size);
    if (bytes.size() >= 6) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, bytes.data(), sizeof bits);
        int base = 2 + static_cast<unsigned char>(bytes[4]) % 15;
        int width = static_cast<unsigned char>(bytes[5]) % 41;
        write_and_read_back(static_cast<std::int32_t>(bits), width, base);
    }
    return 0;
}
