/*
 * Defines the standard channel records and the links to them, and ties them to stdin, stdout and
 * stderr. The set-up resets the records before listing them, since init_channel also wipes
 * next_open. The reject functions raise the failures for the inline checks.
 */
#include "channels.hpp"

#include "failures.hpp"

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
    // A stream without a descriptor gives -1 from fileno, so fstat fails and the answer is false.
    return ::fstat(::fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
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
    // Pushing at the front leaves the order error, output, input. A second run would link
    // standard_input to the old head, standard_error, and make the list circular.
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

void reject_written_channel()
{
    raise<failure_kind::mode_error>();
}

} // namespace console
