/*
 * Checks remove_acentos and the zero-fill helpers. remove_acentos maps accented Portuguese letters
 * to plain ones, turns & into E and blanks out quotes, percent and plus. The zero-fill helpers pad
 * a number with zeros or keep only its rightmost digits.
 */
#include "core/text.h"
#include "core/zero_fill.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

TEST(Text, RemoveAcentosMapsEveryAccentedLetter)
{
    const QString from = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ&");
    const QString to = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCUE");
    // Both strings must line up character by character, so each letter's plain form sits at the
    // same position, including & mapped to E.
    ASSERT_EQ(from.size(), to.size());
    EXPECT_EQ(remove_acentos(from), to);
}

TEST(Text, RemoveAcentosBlanksQuotesPercentAndPlus)
{
    EXPECT_EQ(remove_acentos(QStringLiteral("CAFÉ 100% D'ÁGUA \"PURO\" ´A` +1")),
              QStringLiteral("CAFE 100  D AGUA  PURO   A   1"));
    EXPECT_EQ(remove_acentos(QStringLiteral("FEIJÃO & CIA")), QStringLiteral("FEIJAO E CIA"));
    // A decomposed accent (A + combining tilde) is treated as the composed letter.
    EXPECT_EQ(remove_acentos(QStringLiteral("PA\u0303O")), QStringLiteral("PAO"));
    // A letter outside the table, such as ñ, passes through unchanged.
    EXPECT_EQ(remove_acentos(QStringLiteral("ñ")), QStringLiteral("ñ"));
}

TEST(Text, ZeroFillKeepsTheLastDigits)
{
    // zeros always gives nine digits, so 1234567890 keeps its last nine. zero_fill takes the width
    // as its argument and also keeps the rightmost digits.
    EXPECT_EQ(zeros(42), "000000042");
    EXPECT_EQ(zeros(0), "000000000");
    EXPECT_EQ(zeros(1234567890), "234567890");
    EXPECT_EQ(zero_fill(7, 3), "007");
    EXPECT_EQ(zero_fill(12345, 3), "345");
}

} // namespace
} // namespace kv::core
