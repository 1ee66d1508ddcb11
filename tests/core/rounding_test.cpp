/*
 * Checks core/rounding: round_nbr5891, which sends ties to the even digit, round_half_up, the
 * digit forms round_digits and truncate_digits, and to_cents. A value counts by its shortest
 * decimal text, so a double such as 2.675, held just below the half, is still a tie. The sweep
 * test checks that values clear of a tie round the same way in both modes at every magnitude. It
 * also checks that each rounded double equals the parse of its own digits.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kv::core {
namespace {

// One rounding case: the input, the number of decimals kept and the double the result must equal.
struct Case {
    double value;
    int decimals;
    double expected;
};

// The digit before a tie decides the result: odd goes up and even stays. 9.995 shows a carry
// through every kept digit into the integer part.
TEST(Rounding, Nbr5891TiesGoToEvenDespiteBinaryError)
{
    const Case cases[] = {
        {2.345675, 5, 2.34568},   // 7 odd: up
        {2.675, 2, 2.68},         // held as 2.67499999…, still a tie; 7 odd: up
        {2.665, 2, 2.66},         // 6 even: stays
        {2.665001, 2, 2.67},      // beyond the tie: up
        {2.664999, 2, 2.66},
        {-2.675, 2, -2.68},
        {-2.665, 2, -2.66},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {9.995, 2, 10.00},        // carries into the integer part
        {999.9999951, 5, 1000.0},
        {0.000004, 5, 0.0},
        {4.9e-324, 2, 0.0},       // the longest decimal text a double has
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {1234567.895, 2, 1234567.9},
        {10.0 * 3.33 / 100.0, 2, 0.33},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(round_nbr5891(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

// Ties move away from zero for both signs, so -2.665 gives -2.67.
TEST(Rounding, HalfUpGoesAwayFromZero)
{
    const Case cases[] = {
        {2.665, 2, 2.67},
        {2.675, 2, 2.68},
        {-2.665, 2, -2.67},
        {9.6665, 3, 9.667},
        {1.00049999999, 3, 1.001},  // within the tolerance of the half
        {1.0004, 3, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(round_half_up(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

// For each decimal count in {0, 2, 3, 5} and each count of units, the test builds a text from the
// kept digits plus some dropped digits. It expects one more unit only when the dropped digits lie
// above the half. With 2 decimals, 12345 units and the rest "51", the text is "123.4551" and the
// result is 12346 units: integer "123", fraction "46".
TEST(Rounding, ValuesClearOfATieRoundToTheNearerUnitAtEveryMagnitude)
{
    // Amounts and quantities as typed: a kept part, then dropped digits
    // below or above the half.
    struct Resto {
        const char* digitos;
        bool sobe;
    };
    const Resto restos[] = {{"1", false}, {"3", false}, {"49", false}, {"51", true}, {"7", true}, {"99", true}};
    for (int decimals : {0, 2, 3, 5}) {
        // The number of units in one whole, 100 for 2 decimals. With 0 decimals it is 1 and the
        // fraction text stays empty.
        const qint64 unidade = qint64(std::pow(10, decimals));
        for (qint64 units : {0LL, 1LL, 7LL, 99LL, 12345LL, 999999LL, 123456789LL, 999999999LL}) {
            for (const Resto& r : restos) {
                for (const bool negativo : {false, true}) {
                    const QString fracao =
                        decimals ? QString::number(units % unidade).rightJustified(decimals, u'0') : QString();
                    const QString texto = QString(negativo ? "-" : "") + QString::number(units / unidade) + "." + fracao +
                                          QLatin1String(r.digitos);
                    // The expected result counted in units of the last kept decimal. A carry such
                    // as 999999 + 1 moves into the integer part through the integer division
                    // below.
                    const qint64 esperado = units + (r.sobe ? 1 : 0);
                    const QString inteiro = QString::number(esperado / unidade);
                    const QString casas =
                        decimals ? QString::number(esperado % unidade).rightJustified(decimals, u'0') : QString();
                    for (RoundingMode modo : {RoundingMode::Nbr5891, RoundingMode::HalfUp}) {
                        const DecimalDigits d = round_digits(texto.toDouble(), decimals, modo);
                        EXPECT_EQ(QString(d.integer + "." + d.fraction).toStdString(),
                                  QString(inteiro + "." + casas).toStdString())
                            << texto.toStdString();
                        // A negative input that rounds to 0 units must not report a minus sign.
                        EXPECT_EQ(d.negative, negativo && esperado != 0) << texto.toStdString();
                    }
                    // The rounded double is the one its text reads as, exactly.
                    const double lido = (QString(negativo && esperado != 0 ? "-" : "") + inteiro + "." + casas).toDouble();
                    // Exact equality, not EXPECT_DOUBLE_EQ, because the rounded double must be the
                    // very one its decimal text parses to.
                    EXPECT_EQ(round_nbr5891(texto.toDouble(), decimals), lido) << texto.toStdString();
                    EXPECT_EQ(round_half_up(texto.toDouble(), decimals), lido) << texto.toStdString();
                    // to_cents is checked only in the two-decimal pass and is compared with the
                    // signed count of units.
                    if (decimals == 2)
                        EXPECT_EQ(to_cents(texto.toDouble()), negativo ? -esperado : esperado) << texto.toStdString();
                }
            }
        }
    }
}

// A tiny negative value that rounds away has no sign in its digits. The double result is a
// positive zero, checked with std::signbit because -0.0 == 0.0 would pass an equality test.
TEST(Rounding, NegativeZeroIsPlainZero)
{
    const DecimalDigits digits = round_digits(-0.000001, 5, RoundingMode::Nbr5891);
    EXPECT_FALSE(digits.negative);
    EXPECT_EQ(digits.integer, "0");
    EXPECT_EQ(digits.fraction, "00000");
    EXPECT_FALSE(std::signbit(round_nbr5891(-0.001, 2)));
}

// Truncation drops digits without rounding: 1.23999 keeps "1.239", and a whole number still gets
// all its zero decimals.
TEST(Rounding, TruncationKeepsTheTextsDigits)
{
    const DecimalDigits digits = truncate_digits(1.23999, 3);
    EXPECT_EQ(digits.integer + "." + digits.fraction, "1.239");
    EXPECT_EQ(truncate_digits(-7.0, 3).fraction, "000");
}

// 0.1 + 0.2 is held just above 0.3 yet gives 30 cents. -12.345 gives -1234 because the tie goes to
// the even cent. 29.001 drops its third decimal.
TEST(Rounding, CentsCompareMoney)
{
    EXPECT_EQ(to_cents(0.1 + 0.2), 30);
    EXPECT_EQ(to_cents(-12.345), -1234);
    EXPECT_EQ(to_cents(29.001), 2900);
}

// NaN and infinity are refused with std::invalid_argument, and so is a request for 16 decimals.
TEST(Rounding, RefusesWhatItCannotRound)
{
    EXPECT_THROW(round_nbr5891(std::nan(""), 2), std::invalid_argument);
    EXPECT_THROW(round_nbr5891(INFINITY, 2), std::invalid_argument);
    EXPECT_THROW(round_nbr5891(1.0, 16), std::invalid_argument);
}

} // namespace
} // namespace kv::core
