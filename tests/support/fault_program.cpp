// Runs the program's frame around a processor fault chosen by its argument,
// after writing a partial line, so that tests can see each fault reported.
// Where the processor raises no such fault, the line goes on to say so.
#include "console/output.hpp"
#include "frame/run_framed.hpp"
#include "support/unreadable_page.hpp"

#include <cstdint>
#include <string_view>

namespace {

std::string_view chosen_fault;

// Deep enough to pass any stack limit; the depth check only keeps the
// compiler from calling it endless.
[[gnu::noinline]] int recurse(std::int64_t depth)
{
    volatile char frame[256] = {};
    frame[0] = static_cast<char>(depth);
    if (depth == std::int64_t{1} << 40)
        return 0;
    return recurse(depth + 1) + frame[0];
}

void fault()
{
    console::put("before the fault");
    if (chosen_fault == "stack-overflow") {
        recurse(0);
    } else if (chosen_fault == "null-access") {
        volatile int* nowhere = nullptr;
        (void)*nowhere;
    } else if (chosen_fault == "aligned-access") {
        (void)testing_support::unreadable_page()[0];
    } else if (chosen_fault == "unaligned-access") {
        (void)testing_support::unreadable_page()[2];
    } else if (chosen_fault == "divide-by-zero") {
        // Both operands unknown, or the division is rewritten as compares.
        volatile int dividend = 1;
        volatile int zero = 0;
        volatile int quotient = dividend / zero;
        (void)quotient;
    } else if (chosen_fault == "escaping-exception") {
        // No failure of the console's, so no handler of the frame takes it.
        throw 0;
    }
    console::put(" and no fault");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        chosen_fault = argv[1];
    return frame::run_framed(fault);
}
