/*
 * Checks the fixed-width text helpers used for printed columns: padding or cutting on the left and
 * right, centring, and fit_width. fit_width shortens a line by taking blanks out of runs before it
 * cuts any text.
 */
#include "core/text_columns.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

TEST(TextColumns, PadCutAndCentre)
{
    EXPECT_EQ(left_column("AB", 4), "AB  ");
    EXPECT_EQ(left_column("ABCDEF", 4), "ABCD");
    EXPECT_EQ(right_column("AB", 4), "  AB");
    // Right alignment cuts from the left and keeps the last characters of the code.
    EXPECT_EQ(right_column("7891234567895", 5), "67895");
    // An odd leftover space goes to the left: 10 - 3 leaves 7, so 4 blanks go before and 3 after.
    // A text too long for the width keeps its middle, so "TOO LONG" in 4 keeps "O LO".
    EXPECT_EQ(centred("ABC", 10), "    ABC   ");
    EXPECT_EQ(centred("COMPROVANTE DE VENDA", 24), "  COMPROVANTE DE VENDA  ");
    EXPECT_EQ(centred("TOO LONG", 4), "O LO");
}

// The CREDIARIO line goes from 43 to 40 characters by giving up one blank from its first run and
// two from its second. The date and the amount stay whole. "A  B    C" loses two blanks from its
// longer run, while "ONE TWO THREE" keeps its single blanks and is cut at the end.
TEST(TextColumns, FitWidthDropsBlanksBeforeItCutsText)
{
    const struct {
        const char* linha;
        int largura;
        const char* esperado;
    } casos[] = {
        {"fits as it is  ", 40, "fits as it is  "},
        {"title          ", 8, "title   "},
        // The padding of an aligned amount goes before any digit.
        {"CREDIARIO        14/01/2027          100,00", 40, "CREDIARIO" "       " "14/01/2027" "        " "100,00"},
        {"A  B    C", 7, "A  B  C"},
        {"NOBLANKSATALLHERE", 8, "NOBLANKS"},
        {"ONE TWO THREE", 9, "ONE TWO T"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fit_width(QString::fromUtf8(caso.linha), caso.largura), QString::fromUtf8(caso.esperado))
            << caso.linha;
}

} // namespace
} // namespace kv::core
