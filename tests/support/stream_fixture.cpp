/*
 * Builds C streams over temporary files, pipes, a directory and /dev/full, and lays a console
 * channel over each with console::init_channel. Whichever fixture object takes a stream owns it
 * from then on, and its destructor closes it through channel.stream. saved_channel_state stands
 * apart: it copies four global pointers of the console library and puts them back when it goes.
 */
#include "support/stream_fixture.hpp"

#include "support/descriptors.hpp"

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Writing leaves the descriptor's offset behind the last byte, so it is moved back to 0 before the
// stream is made; otherwise the first read would meet end of file.
std::FILE* regular_file_holding(std::string_view bytes)
{
    int descriptor = temporary_file();
    if (!write_all(descriptor, bytes))
        fail_with_errno("write to a test file");
    ::lseek(descriptor, 0, SEEK_SET);
    std::FILE* stream = ::fdopen(descriptor, "r");
    if (stream == nullptr)
        fail_with_errno("fdopen of the test file");
    return stream;
}

// Nothing reads until this returns, so all the bytes must fit in the pipe at once. The write end
// is closed afterwards so that a reader meets end of file after the last byte instead of waiting
// for more.
std::FILE* pipe_holding(std::string_view bytes)
{
    int ends[2];
    if (::pipe(ends) != 0)
        fail_with_errno("pipe");
    // More bytes than the pipe holds would block here rather than fail.
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    if (!write_all(ends[1], bytes))
        fail_with_errno("write to a test pipe");
    ::close(ends[1]);
    std::FILE* stream = ::fdopen(ends[0], "r");
    if (stream == nullptr)
        fail_with_errno("fdopen of the pipe");
    return stream;
}

} // namespace

channel_over_stream::channel_over_stream(std::FILE* stream, console::file_mode mode, std::size_t buffer_size)
    : buffer_(buffer_size)
{
    // setvbuf must come before any other operation on the stream. A size of 0 keeps the stream's
    // default buffer.
    if (buffer_size != 0 && std::setvbuf(stream, buffer_.data(), _IOFBF, buffer_size) != 0)
        fail_with_errno("setvbuf of the test stream");
    console::init_channel(channel, stream, mode);
}

channel_over_stream::~channel_over_stream()
{
    std::fclose(channel.stream);
}

channel_over_stream input_holding(input_kind kind, std::string_view bytes, console::file_mode mode)
{
    // The class cannot be copied; the object is built directly in the caller's place, so the
    // stream is closed once.
    return channel_over_stream(kind == input_kind::pipe ? pipe_holding(bytes) : regular_file_holding(bytes), mode);
}

channel_over_stream input_holding(input_kind kind, std::string_view bytes, std::size_t buffer_size)
{
    return channel_over_stream(kind == input_kind::pipe ? pipe_holding(bytes) : regular_file_holding(bytes),
        console::file_mode::in_file, buffer_size);
}

channel_over_stream unreadable_input()
{
    std::FILE* stream = std::fopen(".", "r");
    if (stream == nullptr)
        fail_with_errno("fopen of a directory");
    return channel_over_stream(stream, console::file_mode::in_file);
}

open_pipe::open_pipe()
{
    int ends[2];
    if (::pipe(ends) != 0)
        fail_with_errno("pipe");
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    write_end_ = ends[1];
    std::FILE* stream = ::fdopen(ends[0], "r");
    if (stream == nullptr)
        fail_with_errno("fdopen of the pipe");
    console::init_channel(channel, stream, console::file_mode::in_file);
}

open_pipe::~open_pipe()
{
    ::close(write_end_);
    std::fclose(channel.stream);
}

// The write end stays in blocking mode: sending more than the pipe has room for would wait for a
// reader.
void open_pipe::send(std::string_view bytes)
{
    if (!write_all(write_end_, bytes))
        fail_with_errno("write to the open pipe");
}

output_file::output_file(console::file_mode mode)
{
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        fail_with_errno("tmpfile");
    console::init_channel(channel, stream, mode);
}

output_file::~output_file()
{
    std::fclose(channel.stream);
}

std::string output_file::written() const
{
    // Bytes may still sit in the stream's buffer, where pread on the descriptor would not see
    // them.
    std::fflush(channel.stream);
    std::string bytes;
    char block[4096];
    // Read by offset, so the stream's own position is left where it was.
    for (off_t offset = 0;;) {
        // A file of 5000 bytes comes as 4096, then 904, then 0, which ends the loop.
        ssize_t got = ::pread(fileno(channel.stream), block, sizeof block, offset);
        if (got < 0)
            fail_with_errno("pread of the output file");
        if (got == 0)
            return bytes;
        bytes.append(block, static_cast<std::size_t>(got));
        offset += got;
    }
}

channel_over_stream refusing_output()
{
    std::FILE* stream = std::fopen("/dev/full", "w");
    if (stream == nullptr)
        fail_with_errno("fopen of /dev/full");
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return channel_over_stream(stream, console::file_mode::out_file);
}

std::string rest_of(console::text_channel& channel)
{
    std::string rest;
    // The code stays an int until it has been compared with end_of_input, and only then is
    // narrowed to a char.
    for (int code = channel.window.take(channel.stream); code != console::end_of_input;
         code = channel.window.take(channel.stream))
        rest.push_back(static_cast<char>(code));
    return rest;
}

saved_channel_state::saved_channel_state()
    : input_(console::current_input), output_(console::current_output), error_(console::current_error),
      open_files_(console::open_files)
{
}

// Only the pointers are restored: changes made inside the channels they point to remain, and those
// channels must still exist.
saved_channel_state::~saved_channel_state()
{
    console::current_input = input_;
    console::current_output = output_;
    console::current_error = error_;
    console::open_files = open_files_;
}

} // namespace testing_support
