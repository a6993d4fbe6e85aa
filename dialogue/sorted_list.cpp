#include "sorted_list.hpp"

#include "console/failures.hpp"

#include <cstdlib>
#include <new>

namespace dialogue {

cell* create_cell(std::int32_t value)
{
    // Straight from the C heap, which answers a refusal with none: the C++
    // runtime's allocation, even its non-throwing form, may raise and catch
    // inside itself, which takes the heap it has just found empty.
    void* storage = std::malloc(sizeof(cell));
    if (storage == nullptr)
        throw console::storage_error("heap exhausted");
    return new (storage) cell{value};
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
