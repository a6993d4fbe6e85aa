// The sorted list, by the identity of its cells: equal values print alike,
// so only the cells themselves show that each new value goes behind every
// equal one that came before it.
#include "dialogue/sorted_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace {

using dialogue::cell;

// The cells of the list from `head` on.
std::vector<const cell*> cells_from(const cell* head)
{
    std::vector<const cell*> cells;
    for (const cell* current = head; current != nullptr; current = current->next)
        cells.push_back(current);
    return cells;
}

TEST(SortedList, EachValueGoesBehindTheEqualOnesBeforeIt)
{
    const struct {
        std::string_view name;
        std::vector<std::int32_t> values;
    } cases[] = {
        {"all_equal", {4, 4, 4, 4, 4, 4, 4}},
        {"equal_to_the_front", {3, 5, 3, 3}},
        {"equal_in_the_middle", {1, 9, 5, 5, 5}},
        {"equal_to_the_back", {1, 5, 9, 9, 9}},
        {"decreasing", {7, 6, 5, 4, 3, 2, 1}},
        {"mixed", {5, 3, -1, 8, 3, -1, 10, 0, 5}},
        {"extremes", {INT32_MAX, INT32_MIN, 0, INT32_MAX, INT32_MIN}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::deque<cell> storage;
        std::vector<const cell*> arrival;
        cell* head = nullptr;
        for (std::int32_t value : row.values) {
            cell& fresh = storage.emplace_back(cell{value});
            arrival.push_back(&fresh);
            dialogue::insert(head, &fresh);
        }
        std::vector<const cell*> expected = arrival;
        std::stable_sort(
            expected.begin(), expected.end(), [](const cell* a, const cell* b) { return a->value < b->value; });
        EXPECT_EQ(cells_from(head), expected);
    }
}

} // namespace
