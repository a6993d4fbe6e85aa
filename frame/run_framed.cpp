/*
 * Hooks processor faults before anything else, so that channel set-up is covered too.
 */
#include "run_framed.hpp"

#include "failure_report.hpp"
#include "faults.hpp"
#include "shutdown.hpp"

#include "console/channels.hpp"

namespace frame {

int run_framed(void (*work)())
{
    install_fault_handlers();
    try {
        console::set_up_standard_channels();
        work();
        // Inside the try: a failure raised here is reported too, after report_unhandled_failure
        // calls shutdown again.
        shutdown();
    } catch (const console::failure& unhandled) {
        report_unhandled_failure(unhandled);
    }
    return normal_end_status;
}

} // namespace frame
