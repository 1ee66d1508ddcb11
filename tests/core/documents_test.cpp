/*
 * Checks the GTIN check digit and the CPF and CNPJ validators and formatters against tables of
 * known good and altered codes. Each table row states what every validator should answer, so one
 * row exercises both the CPF and the CNPJ rules.
 */
#include "core/check_digits.h"
#include "core/documents.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

TEST(CheckDigits, Gtin)
{
    // Weights 1 and 3 alternate from the left over the twelve digits, and the products sum to 73;
    // 10 minus the last digit, 3, gives 7.
    EXPECT_EQ(gtin_check_digit(u"789100031550"), 7);
    EXPECT_EQ(with_check_digit(u"514000000001"), "5140000000015");
    // Empty input, or input with a non-digit, gives no check digit; with_check_digit then returns
    // an empty string.
    EXPECT_EQ(gtin_check_digit(u""), std::nullopt);
    EXPECT_EQ(gtin_check_digit(u"78910003155A"), std::nullopt);
    EXPECT_EQ(with_check_digit(u"12 4"), "");

    const struct {
        const char* code;
        bool valid;
    } cases[] = {
        {"7891000315507", true},  {"7891000315508", false}, {"789100031550", false},
        {"5140000000015", true},  {"96385074", true},       {"96385075", false},
        {"17891000315504", true}, {"789100031550X", false}, {"", false},
    };
    // Eight- and fourteen-digit codes are checked too, while twelve digits without the check digit
    // fail.
    for (const auto& c : cases)
        EXPECT_EQ(is_valid_gtin(QString::fromLatin1(c.code)), c.valid) << c.code;
    EXPECT_TRUE(is_valid_ean13(u"7891000315507"));
    // An eight-digit code is a valid GTIN but not an EAN-13.
    EXPECT_FALSE(is_valid_ean13(u"96385074"));
}

TEST(Documents, CpfAndCnpj)
{
    const struct {
        const char* text;
        bool cpf;
        bool cnpj;
    } cases[] = {
        {"529.982.247-25", true, false},
        {"52998224725", true, false},
        {"529.982.247-26", false, false},
        {"111.111.111-11", false, false},   // repeated digits pass the sums but are refused
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false},
        {"00.000.000/0000-00", false, false},
        {"12.ABC.345/01DE-35", false, true}, // alphanumeric CNPJ
        {"12.abc.345/01de-35", false, true},
        {"12.ABC.345/01DE-36", false, false},
        {"12.ABC.345/01DE-3A", false, false}, // check digits are always digits
        {"5299822472X", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_cpf(QString::fromLatin1(c.text)), c.cpf) << c.text;
        EXPECT_EQ(is_valid_cnpj(QString::fromLatin1(c.text)), c.cnpj) << c.text;
    }
    // Weights 10 down to 2 on the nine digits sum to 295, remainder 9 by 11, and 11 minus 9 gives
    // 2. With that digit added, weights 11 down to 2 sum to 347, remainder 6, giving 5.
    EXPECT_EQ(cpf_check_digits("529982247"), "25");
    EXPECT_EQ(cnpj_check_digits("12ABC34501DE"), "35");
    // Eleven characters are too few for a base, so no digits come back.
    EXPECT_EQ(cnpj_check_digits("12ABC34501D"), "");
}

TEST(Documents, Formatting)
{
    EXPECT_EQ(format_cpf("52998224725"), "529.982.247-25");
    EXPECT_EQ(format_cpf("529.982.247-25"), "529.982.247-25");
    EXPECT_EQ(format_cnpj("11222333000181"), "11.222.333/0001-81");
    // The letters of an alphanumeric CNPJ come back in capitals.
    EXPECT_EQ(format_cnpj("12abc34501de35"), "12.ABC.345/01DE-35");
    // Text with too few digits is returned as typed.
    EXPECT_EQ(format_cpf("123"), "123");
}

} // namespace
} // namespace kv::core
