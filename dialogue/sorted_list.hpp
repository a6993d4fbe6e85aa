// The ascending list of the values entered so far: a singly linked list of
// cells that stays ordered after every insertion, equal values in the order
// in which they came.  Cells live until the process ends.
#pragma once

#include <cstdint>

namespace dialogue {

struct cell {
    std::int32_t value;
    cell* next = nullptr;
};

// A new cell holding `value`; storage_error "heap exhausted" when the heap
// refuses.
cell* create_cell(std::int32_t value);

// Links `fresh` in behind every cell whose value is less than or equal to
// its own; `head` may be none.
void insert(cell*& head, cell* fresh) noexcept;

} // namespace dialogue
