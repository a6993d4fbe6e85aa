// Reads integer literals from standard input with the integer `get` until
// the input ends: what bench/run counts instructions of, per literal,
// against read_bytes over the same bytes.
#include "console/channels.hpp"
#include "console/failures.hpp"
#include "console/integer_input.hpp"

#include <cstdint>

int main()
{
    console::set_up_standard_channels();
    std::int64_t sum = 0;
    try {
        for (;;) {
            std::int32_t value = 0;
            console::get(value);
            sum += value;
        }
    } catch (const console::end_error&) {
    }
    // The sum is used, so that no read can be left out.
    return sum == 0 ? 1 : 0;
}
