#include "terminate_message.hpp"

#include "frame/error_stream.hpp"

#include <cstdlib>
#include <string_view>

namespace runtime_hooks {

// GCOVR_EXCL_START: reached only by a fault of the program's own.
void end_at_terminate() noexcept
{
    constexpr char message[] = "terminate called: an exception left the program\n";
    frame::write_to_error_stream(std::string_view(message, sizeof message - 1));
    std::abort();
}
// GCOVR_EXCL_STOP

} // namespace runtime_hooks
