/*
 * Checks the state registration validator and formatter for every state, and the CEP validator and
 * formatter, against tables of inputs. Each row gives the text as typed, whether it passes and how
 * it formats. Rows that fail expect the formatter to hand the input back unchanged. Several states
 * take more than one layout: BA with 8 or 9 digits, PE old and new, RN 9 or 10 digits, TO with or
 * without the company kind, SP with the P form.
 */
#include "core/cep.h"
#include "core/inscricao_estadual.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

// For each state a registration from its published examples (or, where
// marked, worked out by hand from its rule), the same one with a wrong check
// digit, and the other shapes the state's rule refuses.
TEST(InscricaoEstadual, EachStateByItsRule)
{
    // One row: state code, text as typed, expected validity, and expected formatted text, or null
    // where the text should come back as typed.
    const struct {
        const char* uf;
        const char* text;
        bool valid;
        const char* formatted;
    } cases[] = {
        {"AC", "01.004.823/001-12", true, "01.004.823/001-12"},
        {"AC", "0100482300113", false, nullptr},
        {"AC", "0200482300112", false, nullptr}, // always begins 01
        {"AL", "240000048", true, "240000048"},
        {"AL", "240000049", false, nullptr},
        {"AL", "241000048", false, nullptr}, // 1 is no kind of company
        {"AP", "030123459", true, "030123459"},
        {"AP", "030123458", false, nullptr},
        {"AP", "030170011", true, "030170011"}, // by hand: second range, 9 + 67 = 76, 76 % 11 = 10, 11 - 10 = 1
        {"AM", "041000005", true, "04.100.000-5"}, // by hand: 4×8 + 1×7 = 39, 39 % 11 = 6, 11 - 6 = 5
        {"AM", "041000006", false, nullptr},
        {"AM", "000000000", false, nullptr},
        {"BA", "123456-63", true, "123456-63"},
        {"BA", "612345-57", true, "612345-57"},
        {"BA", "1000003-06", true, "1000003-06"},
        {"BA", "1234567-48", true, "1234567-48"},
        {"BA", "1623456-51", true, "1623456-51"},
        {"BA", "123456-64", false, nullptr},
        {"BA", "1623456-41", false, nullptr},
        {"CE", "06000001-5", true, "06000001-5"},
        {"CE", "06000001-6", false, nullptr},
        {"DF", "07300001001-09", true, "07300001001-09"},
        {"DF", "07300001001-08", false, nullptr},
        {"ES", "999999990", true, "999.999.99-0"},
        {"ES", "999999991", false, nullptr},
        {"GO", "10.987.654-7", true, "10.987.654-7"},
        {"GO", "10.987.654-8", false, nullptr},
        {"GO", "110944020", true, "11.094.402-0"},
        {"GO", "110944021", true, "11.094.402-1"},
        {"GO", "30.987.654-7", false, nullptr},
        {"MA", "120000385", true, "120000385"},
        {"MA", "120000386", false, nullptr},
        {"MA", "130000385", false, nullptr},
        {"MT", "0013000001-9", true, "0013000001-9"},
        {"MT", "130000019", true, "0013000001-9"}, // zeros on the left may be left out
        {"MT", "0013000001-8", false, nullptr},
        {"MS", "280000006", true, "28000000-6"}, // by hand: 2×9 + 8×8 = 82, 82 % 11 = 5, 11 - 5 = 6
        {"MS", "280000007", false, nullptr},
        {"MS", "270000006", false, nullptr},
        {"MG", "062.307.904/0081", true, "062.307.904/0081"},
        {"MG", "0623079040082", false, nullptr},
        {"MG", "0623079040091", false, nullptr},
        {"PA", "15-999999-5", true, "15-999999-5"},
        {"PA", "15-999999-6", false, nullptr},
        {"PB", "06000001-5", true, "06000001-5"},
        {"PB", "06000001-4", false, nullptr},
        {"PR", "123.45678-50", true, "12345678-50"},
        {"PR", "123.45678-51", false, nullptr},
        {"PE", "0321418-40", true, "0321418-40"},
        {"PE", "18.1.001.0000004-9", true, "18.1.001.0000004-9"},
        {"PE", "0321418-41", false, nullptr},
        {"PE", "18100100000048", false, nullptr},
        {"PI", "012345679", true, "012345679"},
        {"PI", "012345678", false, nullptr},
        {"RJ", "99.999.99-3", true, "99.999.99-3"},
        {"RJ", "99.999.99-4", false, nullptr},
        {"RN", "20.040.040-1", true, "20.040.040-1"},
        {"RN", "20.0.040.040-0", true, "20.0.040.040-0"},
        {"RN", "200400402", false, nullptr},
        {"RN", "210400401", false, nullptr},
        {"RS", "224/3658792", true, "224/3658792"},
        {"RS", "2243658793", false, nullptr},
        {"RO", "0000000062521-3", true, "0000000062521-3"},
        {"RO", "00000000625214", false, nullptr},
        {"RR", "24006628-1", true, "24006628-1"},
        {"RR", "24006628-2", false, nullptr},
        {"SC", "251.040.852", true, "251.040.852"},
        {"SC", "251.040.853", false, nullptr},
        {"SP", "110.042.490.114", true, "110.042.490.114"},
        {"SP", "110.042.490.115", false, nullptr},
        {"SP", "110.042.491.114", false, nullptr},
        {"SP", "P-01100424.3/002", true, "P-01100424.3/002"},
        {"SP", "p011004243002", true, "P-01100424.3/002"},
        {"SP", "P-01100424.4/002", false, nullptr},
        {"SE", "27123456-3", true, "27123456-3"},
        {"SE", "27123456-4", false, nullptr},
        {"TO", "29010227836", true, "29010227836"},
        {"TO", "290227836", true, "290227836"},  // the same without the kind of company
        {"TO", "29040227836", false, nullptr},  // 04 is no kind of company
        {"TO", "29010227837", false, nullptr},
        // Shapes no state accepts.
        {"SP", "", false, nullptr},
        {"SP", "ISENTO", false, nullptr},
        {"RJ", "9999999A", false, nullptr},
        {"XX", "110.042.490.114", false, nullptr},
        {"", "110.042.490.114", false, nullptr},
        {"sp", "110042490114", true, "110.042.490.114"},
    };
    // Both the check and the format are asserted for each row, with the row's state and text in
    // any failure message.
    for (const auto& c : cases) {
        const QString uf = QString::fromLatin1(c.uf);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(is_valid_inscricao_estadual(uf, text), c.valid) << c.uf << ' ' << c.text;
        // Formatting may change the layout, not just add marks: the PR input with a dot comes back
        // as eight digits, a hyphen and two, and a bare MS number gains a hyphen.
        EXPECT_EQ(format_inscricao_estadual(uf, text), c.formatted ? QString::fromLatin1(c.formatted) : text)
            << c.uf << ' ' << c.text;
    }
}

TEST(InscricaoEstadual, EveryStateHasARule)
{
    // 27 entries: one for each state plus the federal district.
    EXPECT_EQ(unidades_federativas().size(), 27);
    // Lowercase codes are accepted.
    EXPECT_TRUE(is_valid_uf(QStringLiteral("df")));
    EXPECT_FALSE(is_valid_uf(QStringLiteral("EX")));
}

TEST(Cep, EightDigitsInUse)
{
    // One row: text, expected validity, and the formatted form, or null to expect the text
    // unchanged.
    const struct {
        const char* text;
        bool valid;
        const char* formatted;
    } cases[] = {
        {"01310-100", true, "01310-100"}, {"01310100", true, "01310-100"}, {"01.310-100", true, "01310-100"},
        {"00000-000", false, nullptr},    {"0131-0100", false, nullptr},   {"013101000", false, nullptr},
        {"01310-10A", false, nullptr},    {"", false, nullptr},
    };
    // A dot after the second digit is accepted, but all zeros, nine digits, a letter, or a hyphen
    // anywhere but before the last three digits fails.
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(is_valid_cep(text), c.valid) << c.text;
        // Valid text always formats as five digits, a hyphen and three digits.
        EXPECT_EQ(format_cep(text), c.formatted ? QString::fromLatin1(c.formatted) : text) << c.text;
    }
}

} // namespace
} // namespace kv::core
