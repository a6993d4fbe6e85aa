/*
 * Closes the console's channels behind a flag set before the attempt, so a closing that throws is
 * not tried again.
 */
#include "shutdown.hpp"

#include "console/closing.hpp"
#include "console/failures.hpp"

namespace frame {

namespace {

bool shutdown_done = false;

} // namespace

void shutdown()
{
    if (shutdown_done)
        return;
    shutdown_done = true;
    try {
        console::close_all_channels();
    } catch (const console::failure& escaped) {
        throw console::program_error(escaped.message());
    }
}

} // namespace frame
