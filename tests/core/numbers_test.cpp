/*
 * Checks how core/numbers reads and writes amounts in the Brazilian notation, with a comma as the
 * decimal mark and a dot between thousands. valor_texto has to read loosely and give zero for
 * anything it cannot parse. format_number and format_number_aligned are checked for each
 * NumberRule on rounding, truncation, grouping and fixed width.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

// A blank text, letters and a text with two commas all read as 0. A dot group such as "10.000"
// reads as ten thousand, not ten.
TEST(Numbers, ValorTextoReadsTheCountersNotation)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.234,50", 1234.5}, {"R$ 12,30", 12.3}, {"-2,5", -2.5}, {"", 0.0}, {"abc", 0.0},
        {"0,00", 0.0},        {"1,2,3", 0.0},     {" 7 ", 7.0},   {"10.000", 10000.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(valor_texto(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Dec2 sends ties to the even digit, so 2.675 gives 2,68 and 2.665 gives 2,66. Dec2Truncated first
// cuts to three decimals and then rounds half up: 1.2349999999 becomes 1,234 and then 1,23, while
// 1.2355 becomes 1,235 and then 1,24. A negative value that rounds to zero loses its sign.
TEST(Numbers, RulesRoundAndGroup)
{
    const struct {
        double value;
        NumberRule rule;
        const char* plain;
    } cases[] = {
        {1234.5, NumberRule::Dec2, "1.234,50"},
        {-1234.5, NumberRule::Dec2, "-1.234,50"},
        {0.0, NumberRule::Dec2, "0,00"},
        {2.675, NumberRule::Dec2, "2,68"},
        {2.665, NumberRule::Dec2, "2,66"},
        {-0.001, NumberRule::Dec2, "0,00"},
        {123456789.0, NumberRule::Dec2, "123.456.789,00"},
        {10.0 * 3.33 / 100.0, NumberRule::Dec2, "0,33"},       // desconto of 3,33 % on 10,000
        {10.0 - 10.0 * 3.33 / 100.0, NumberRule::Dec3, "9,667"},  // liquidou
        {9.667 * 3, NumberRule::Dec3, "29,001"},                // liquido of 3 units
        {2.6665, NumberRule::Dec3, "2,667"},
        {1.0, NumberRule::Dec3, "1,000"},
        {1234.56785, NumberRule::Dec4, "1.234,5679"},
        {2.345675, NumberRule::Dec5, "2,34568"},
        {1.2349, NumberRule::Dec2Truncated, "1,23"},
        {1.2351, NumberRule::Dec2Truncated, "1,24"},
        {1.2349999999, NumberRule::Dec2Truncated, "1,23"},  // cut to 1,234 before rounding
        {1.245, NumberRule::Dec2Truncated, "1,25"},         // ordinary rounding, where Dec2 gives 1,24
        {1.245, NumberRule::Dec2, "1,24"},
        {1.2355, NumberRule::Dec2Truncated, "1,24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_number(c.value, c.rule), QString::fromUtf8(c.plain)) << c.value;
}

// Each rule pads on the left to its own width. Dec2, Dec3 and Dec4 take 14 characters, Dec5 takes
// 17 and Dec2Truncated takes 10.
TEST(Numbers, AlignedFormsHaveTheRulesWidth)
{
    EXPECT_EQ(format_number_aligned(1234.5, NumberRule::Dec2), "      1.234,50");
    EXPECT_EQ(format_number_aligned(1.0, NumberRule::Dec3), "         1,000");
    EXPECT_EQ(format_number_aligned(1.0, NumberRule::Dec4), "        1,0000");
    EXPECT_EQ(format_number_aligned(1.0, NumberRule::Dec5), "          1,00000");
    // 5.129 is cut to 5,129 and then rounded up to 5,13.
    EXPECT_EQ(format_number_aligned(5.129, NumberRule::Dec2Truncated), "      5,13");
    // An empty sum shows zero.
    EXPECT_EQ(format_number_aligned(valor_texto(""), NumberRule::Dec2).trimmed(), "0,00");
}

} // namespace
} // namespace kv::core
