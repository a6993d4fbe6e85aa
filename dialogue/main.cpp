#include "console/channels.hpp"
#include "console/failures.hpp"
#include "dialogue.hpp"

#include <cstdlib>

int main()
{
    console::set_up_standard_channels();
    try {
        dialogue::run_dialogue();
        console::close_all_channels();
    } catch (const console::failure&) {
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
