// The words that every test shares: the kinds of stream read as input (a
// pipe and a regular file), with the names that test names and failure lists
// show.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace testing_support {

// The ends of the integer range, which the tables of cases reach.
inline constexpr std::int32_t int32_min = INT32_MIN;
inline constexpr std::int32_t int32_max = INT32_MAX;

enum class input_kind { pipe, regular_file };

inline constexpr std::array<input_kind, 2> every_input_kind = {input_kind::pipe, input_kind::regular_file};

std::string_view name_of(input_kind kind);
void PrintTo(input_kind kind, std::ostream* out);

// The name of a test whose one parameter is an input kind.
std::string test_name_of(const testing::TestParamInfo<input_kind>& info);

} // namespace testing_support
