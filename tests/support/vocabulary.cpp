/*
 * Printed values and test names both take their word from name_of, so they agree.
 */
#include "support/vocabulary.hpp"

namespace testing_support {

std::string_view name_of(input_kind kind)
{
    return kind == input_kind::pipe ? "pipe" : "file";
}

// GoogleTest finds this by argument-dependent lookup, through the enum's namespace.
void PrintTo(input_kind kind, std::ostream* out)
{
    *out << name_of(kind);
}

std::string test_name_of(const testing::TestParamInfo<input_kind>& info)
{
    return std::string(name_of(info.param));
}

} // namespace testing_support
