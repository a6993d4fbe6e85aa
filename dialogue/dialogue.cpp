#include "dialogue.hpp"

#include "console/input.hpp"
#include "console/integer_input.hpp"
#include "console/output.hpp"
#include "sorted_list.hpp"

#include <cstdint>

namespace dialogue {

namespace {

// How many integers the dialogue asks for.
constexpr int integers_asked_for = 7;
constexpr std::string_view banner = "A linked list of integers will be created and organized in ascending order";
constexpr std::string_view prompt = "Enter an integer: ";
constexpr std::string_view error_text = "An error has occured. Please enter an integer";
constexpr std::string_view closing_text = "The program has ended";

// The cells are never released: the list lives until the process ends,
// however the run ends, and stays reachable from here until then.
cell* head = nullptr;

std::int32_t read_one_integer()
{
    for (;;) {
        console::put(prompt);
        // A malformed entry is an answer the dialogue expects, so it comes
        // back as an outcome: a data_error raised and caught on every one
        // would spend most of the time of a run of them in unwinding.
        if (console::integer_entry entry = console::try_get(); entry.valid)
            return entry.value;
        console::put(error_text);
        console::skip_line(1);
        console::new_line(1);
    }
}

void put_value(std::int32_t value)
{
    console::put(value, console::default_width, console::default_base);
}

void put_list(const cell* head)
{
    for (const cell* current = head; current != nullptr; current = current->next)
        put_value(current->value);
    console::new_line(1);
}

} // namespace

void run_dialogue()
{
    console::put(banner);
    console::new_line(1);

    head = create_cell(read_one_integer());
    put_value(head->value);
    console::new_line(1);

    for (int turn = 1; turn < integers_asked_for; ++turn) {
        std::int32_t entered = read_one_integer();
        insert(head, create_cell(entered));
        put_list(head);
    }

    console::new_line(1);
    console::put(closing_text);
}

} // namespace dialogue
