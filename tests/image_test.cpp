// The integer `put`: the images it builds and how it writes them as fields.
#include "console/image.hpp"
#include "console/output.hpp"
#include "support/stream_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using console::failure_kind;
using testing_support::output_file;
using testing_support::raises;

using testing_support::int32_max;
using testing_support::int32_min;

// One call of `put` and the exact text it must write. The text includes the leading blanks, so its
// length is also how far the column must move.
struct field_case {
    std::int32_t item;
    int width;
    int base;
    std::string field;
};

std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

// Every row gets an output of its own, so `written()` holds that row's field alone and the
// counters start afresh.
void expect_fields(const std::vector<field_case>& cases)
{
    for (const field_case& row : cases) {
        SCOPED_TRACE("item " + std::to_string(row.item) + ", width " + std::to_string(row.width) + ", base "
            + std::to_string(row.base));
        output_file out;
        // Starting away from column 1 shows that `put` adds to the column instead of setting it:
        // the item 7 in width 11 must end at 3 + 11 = 14.
        out.channel.col = 3;
        console::put(out.channel, row.item, row.width, row.base);
        EXPECT_EQ(out.written(), row.field);
        EXPECT_EQ(out.channel.col, 3 + static_cast<int>(row.field.size()));
        EXPECT_EQ(out.channel.line, 1);
    }
}

TEST(Image, DefaultFieldRightAlignsEveryValue)
{
    constexpr int width = console::default_width;
    expect_fields({
        {0, width, 10, blanks(width - 1) + "0"},
        {7, width, 10, blanks(width - 1) + "7"},
        {-7, width, 10, blanks(width - 2) + "-7"},
        {int32_max, width, 10, blanks(width - 10) + "2147483647"},
        {int32_min, width, 10, blanks(width - 11) + "-2147483648"},
    });
}

// The width is a minimum: -7 takes two characters, so widths 0, 1 and 2 all give "-7", and width 3
// adds one blank.
TEST(Image, DecimalFieldGrowsPastANarrowWidthAndIsNeverCut)
{
    expect_fields({
        {7, 0, 10, "7"},
        {-7, 0, 10, "-7"},
        {0, 0, 10, "0"},
        {int32_max, 0, 10, "2147483647"},
        {int32_min, 0, 10, "-2147483648"},
        {7, 1, 10, "7"},
        {-7, 1, 10, "-7"},
        {7, 2, 10, " 7"},
        {-7, 2, 10, "-7"},
        {-7, 3, 10, " -7"},
        {12345, 2, 10, "12345"},
        {int32_min, 10, 10, "-2147483648"},
        {int32_min, 12, 10, " -2147483648"},
    });
}

// The width counts the sign, the base and both '#' characters. In width 8, "16#FF#" takes six,
// which leaves two blanks, and "-16#FF#" leaves one. The lowest value has the magnitude 2**31,
// which no positive item reaches, hence its rows in base 16 and base 2.
TEST(Image, BasedFieldsCarryTheBaseAndUpperCaseDigits)
{
    expect_fields({
        {255, 0, 16, "16#FF#"},
        {-255, 0, 16, "-16#FF#"},
        {255, 8, 16, "  16#FF#"},
        {-255, 8, 16, " -16#FF#"},
        {255, 2, 16, "16#FF#"},
        {0, 0, 2, "2#0#"},
        {5, 0, 2, "2#101#"},
        {7, 0, 3, "3#21#"},
        {8, 0, 8, "8#10#"},
        {int32_max, 0, 16, "16#7FFFFFFF#"},
        {int32_min, 0, 16, "-16#80000000#"},
        {int32_max, 0, 2, "2#" + std::string(31, '1') + "#"},
        {int32_min, 0, 2, "-2#1" + std::string(31, '0') + "#"},
        {int32_min, 11, 2, "-2#1" + std::string(31, '0') + "#"},
    });
}

TEST(Image, WidestFieldFillsTheWholeImageBuffer)
{
    // 4 + 31 + 1 = 36 characters, so width 255 puts 219 blanks before them.
    std::string longest = "-2#1" + std::string(31, '0') + "#";
    expect_fields({
        {int32_min, 255, 2, blanks(255 - longest.size()) + longest},
        {0, 255, 10, blanks(254) + "0"},
    });
}

// -2147483648 fills its field, so nothing parts two fields of it.
TEST(Image, TheLowestValueFillsTheDefaultField)
{
    output_file out;
    console::put(out.channel, int32_min, console::default_width, console::default_base);
    console::put(out.channel, int32_min, console::default_width, console::default_base);
    EXPECT_EQ(out.written(), "-2147483648-2147483648");
    EXPECT_EQ(out.channel.col, 23);
}

TEST(Image, WidthOrBaseOutOfRangeWritesNothing)
{
    struct bad_case {
        int width;
        int base;
    };
    // Widths -1 and 256 lie just outside 0 to 255, and bases 1 and 17 just outside 2 to 16.
    for (bad_case row :
        {bad_case{-1, 10}, bad_case{256, 10}, bad_case{11, 1}, bad_case{11, 17}, bad_case{0, 0}, bad_case{11, -10}}) {
        SCOPED_TRACE("width " + std::to_string(row.width) + ", base " + std::to_string(row.base));
        output_file out;
        EXPECT_TRUE(raises(failure_kind::constraint_error, [&] { console::put(out.channel, 7, row.width, row.base); }));
        EXPECT_EQ(out.written(), "");
        EXPECT_EQ(out.channel.col, 1);
    }
}

// The builders are also used on their own; each returns the length it wrote.
TEST(Image, BuildersReturnTheLengthOfTheImageTheyWrote)
{
    // The three calls reuse one buffer, so only the returned length tells where the current image
    // ends.
    console::image_buffer image;
    std::size_t length = console::set_image_integer(int32_min, image);
    EXPECT_EQ(std::string(image, length), "-2147483648");
    length = console::set_image_width_integer(-7, 5, image);
    EXPECT_EQ(std::string(image, length), "   -7");
    length = console::set_image_based_integer(-255, 9, 16, image);
    EXPECT_EQ(std::string(image, length), "  -16#FF#");
}

} // namespace
