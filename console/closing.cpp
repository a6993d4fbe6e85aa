/*
 * Ends partly written lines and takes channels off the open list. close_all_channels runs close on
 * one channel after another. Ending a line can raise, which skips the steps after it.
 */
#include "closing.hpp"

#include "output.hpp"

namespace console {

namespace {

void remove_from_open_files(text_channel& channel) noexcept
{
    // Walks the links themselves, so removing the head needs no special case.
    for (text_channel** link = &open_files; *link != nullptr; link = &(*link)->next_open) {
        if (*link == &channel) {
            *link = channel.next_open;
            channel.next_open = nullptr;
            return;
        }
    }
}

} // namespace

void terminate_line(text_channel* channel)
{
    text_channel& open = channel_of(channel);
    if (open.mode == file_mode::out_file && open.col != 1)
        new_line(open, 1);
}

void close(text_channel* channel)
{
    text_channel& closing = channel_of(channel);
    // Cleared before the line end is tried, so even a failed close leaves no current link here.
    for (text_channel** link : {&current_input, &current_output, &current_error}) {
        if (*link == &closing)
            *link = nullptr;
    }
    terminate_line(&closing);
    if (closing.mode == file_mode::in_file)
        closing.window.give_back(closing.stream);
    // The stream stays open, as a standard stream must, and with standard
    // output and standard error unbuffered nothing is pending in it.
    remove_from_open_files(closing);
}

void close_all_channels()
{
    // The set-up lists standard input last, where a failure on an output channel would keep the
    // loop below from reaching it.
    for (text_channel* channel = open_files; channel != nullptr; channel = channel->next_open) {
        if (channel->mode == file_mode::in_file)
            channel->window.give_back(channel->stream);
    }
    for (text_channel* channel = open_files; channel != nullptr;) {
        // Saved first, because close sets next_open to null.
        text_channel* following = channel->next_open;
        close(channel);
        channel = following;
    }
}

} // namespace console
