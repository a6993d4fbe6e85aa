#include "sorted_list.hpp"

#include "console/failures.hpp"

#include <new>

namespace dialogue {

cell* create_cell(std::int32_t value)
{
    cell* fresh = new (std::nothrow) cell{value};
    if (fresh == nullptr)
        throw console::storage_error("heap exhausted");
    return fresh;
}

void insert(cell*& head, cell* fresh) noexcept
{
    if (head == nullptr || fresh->value < head->value) {
        fresh->next = head;
        head = fresh;
        return;
    }
    cell* current = head;
    while (current->next != nullptr && current->next->value <= fresh->value)
        current = current->next;
    fresh->next = current->next;
    current->next = fresh;
}

} // namespace dialogue
