#include "channels.hpp"

#include "byte_reader.hpp"
#include "failures.hpp"
#include "output.hpp"

#include <sys/stat.h>

namespace console {

text_channel standard_input;
text_channel standard_output;
text_channel standard_error;

text_channel* current_input = nullptr;
text_channel* current_output = nullptr;
text_channel* current_error = nullptr;

text_channel* open_files = nullptr;

namespace {

bool refers_to_regular_file(std::FILE* stream) noexcept
{
    struct stat status {};
    return ::fstat(::fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

void remove_from_open_files(text_channel& channel) noexcept
{
    for (text_channel** link = &open_files; *link != nullptr; link = &(*link)->next_open) {
        if (*link == &channel) {
            *link = channel.next_open;
            channel.next_open = nullptr;
            return;
        }
    }
}

} // namespace

void init_channel(text_channel& channel, std::FILE* stream, file_mode mode) noexcept
{
    channel = text_channel{};
    channel.stream = stream;
    channel.mode = mode;
    channel.is_regular_file = refers_to_regular_file(stream);
}

void set_up_standard_channels() noexcept
{
    current_input = &standard_input;
    current_output = &standard_output;
    current_error = &standard_error;
    init_channel(standard_error, stderr, file_mode::out_file);
    init_channel(standard_input, stdin, file_mode::in_file);
    init_channel(standard_output, stdout, file_mode::out_file);
    for (text_channel* channel : {&standard_input, &standard_output, &standard_error}) {
        channel->next_open = open_files;
        open_files = channel;
    }
    make_unbuffered(standard_output);
    make_unbuffered(standard_error);
}

void make_unbuffered(text_channel& channel) noexcept
{
    std::setvbuf(channel.stream, nullptr, _IONBF, 0);
}

void reject_missing_channel()
{
    raise<failure_kind::status_error>();
}

void terminate_line(text_channel* channel)
{
    text_channel& open = channel_of(channel);
    if (open.mode == file_mode::out_file && open.col != 1)
        new_line(open, 1);
}

void close(text_channel* channel)
{
    text_channel& closing = channel_of(channel);
    for (text_channel** link : {&current_input, &current_output, &current_error}) {
        if (*link == &closing)
            *link = nullptr;
    }
    terminate_line(&closing);
    if (closing.mode == file_mode::in_file)
        return_held_code(closing);
    // The stream stays open, as a standard stream must, and with standard
    // output and standard error unbuffered nothing is pending in it.
    remove_from_open_files(closing);
}

void close_all_channels()
{
    for (text_channel* channel = open_files; channel != nullptr;) {
        text_channel* following = channel->next_open;
        close(channel);
        channel = following;
    }
}

} // namespace console
