#include "geometry/dimension_values.h"

#include <gtest/gtest.h>

namespace orfiles {
namespace {

TEST(DimensionValues, EveryFormat) {
    struct Case {
        float value;
        int16_t format, decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.5f, 1, 3, "2.500"},        {2.5f, 2, 3, "2 1/2"},        {30.0f, 3, 3, "2'6.000\""},
        {30.5f, 4, 3, "2'6 1/2\""},   {-2.25f, 1, 1, "-2.2"},       {7.0f, 1, 0, "7"},
        {0.0f, 2, 3, "0"},            {0.5f, 2, 3, "1/2"},          {3.97f, 2, 3, "4"},
        {0.375f, 2, 3, "3/8"},        {24.0f, 3, 3, "2'0\""},       {6.0f, 3, 2, "6.00\""},
        // Inches that round to 12 are a foot more, never 1'12.000".
        {23.9999f, 3, 3, "2'0\""},    {23.99f, 4, 3, "2'0\""},      {11.999f, 3, 2, "1'0\""},
        // Decimals beyond what the formats can hold are held at their ends.
        {1.0f, 1, 40, "1.000000000"}, {1.5f, 1, -3, "2"},           {1.5f, 2, 30, "1 1/2"},
        {2.5f, 9, 1, "2 1/2\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDimensionValue(c.value, c.format, c.decimals), c.text)
            << c.value << " format " << c.format << " decimals " << c.decimals;
}

TEST(DimensionValues, StyleWordsPackAndUnpack) {
    const DimensionStyle st = UnpackDimensionStyle(0xCB);
    EXPECT_EQ(st.arrows, 3);
    EXPECT_FALSE(st.outside);
    EXPECT_EQ(st.format, 1);
    EXPECT_EQ(st.placement, 3);
    EXPECT_EQ(PackDimensionStyle(st), 0xCB);
}

}  // namespace
}  // namespace orfiles
