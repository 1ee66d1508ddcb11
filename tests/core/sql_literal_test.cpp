/*
 * Checks the builders of SQL literals. Numbers always carry five decimals and a dot. Texts are
 * single-quoted with inner quotes doubled, and any control character makes them throw
 * SqlLiteralError. An absent optional, an invalid date and an invalid time become an unquoted
 * null, and booleans and integers are written as bare words.
 */
#include "core/sql_literal.h"

#include <gtest/gtest.h>

namespace kv::core {
namespace {

// Values are rounded to five places, so -0.000004 prints as zero with no minus and 2.345675 rounds
// up to 2.34568.
TEST(SqlLiteral, NumbersHaveFiveDecimalsAndAPoint)
{
    const struct {
        double value;
        const char* literal;
    } cases[] = {
        {1234.5, "1234.50000"}, {-2.0, "-2.00000"},       {0.000004, "0.00000"},  {-0.000004, "0.00000"},
        {2.345675, "2.34568"},  {1234567.0, "1234567.00000"}, {0.1 + 0.2, "0.30000"}, {29.001, "29.00100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sql_number(c.value), c.literal) << c.value;
    // NaN cannot be written as a literal, so the builder throws instead of returning text.
    EXPECT_THROW(sql_number(std::numeric_limits<double>::quiet_NaN()), SqlLiteralError);
}

TEST(SqlLiteral, TextsDoubleQuotesAndRefuseControlCharacters)
{
    EXPECT_EQ(sql_text(QStringLiteral("D'AGUA")), "'D''AGUA'");
    EXPECT_EQ(sql_text(QString()), "''");
    EXPECT_EQ(sql_text(std::optional<QString>()), "null");
    EXPECT_EQ(sql_text(std::optional<QString>(QStringLiteral("X"))), "'X'");
    // Each control character is followed by a quote and a second statement. The call must throw,
    // with "controle" in its message, instead of returning a literal.
    for (const char16_t bad : {u'\n', u'\r', u'\t', u'\0', char16_t(0x7F)}) {
        const QString text = QStringLiteral("ARROZ") + QChar(bad) + QStringLiteral("';drop table cupom;");
        try {
            sql_text(text);
            ADD_FAILURE() << "accepted control character " << int(bad);
        } catch (const SqlLiteralError& e) {
            EXPECT_NE(std::string(e.what()).find("controle"), std::string::npos) << e.what();
        }
    }
}

TEST(SqlLiteral, DatesTimesAndBooleans)
{
    EXPECT_EQ(sql_date(QDate(2026, 3, 7)), "'2026-03-07'");
    // An invalid QDate or QTime becomes the bare word null, which is never quoted.
    EXPECT_EQ(sql_date(QDate()), "null");
    EXPECT_EQ(sql_time(QTime(9, 5, 3)), "'09:05:03'");
    EXPECT_EQ(sql_time(QTime()), "null");
    EXPECT_EQ(sql_timestamp(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))), "'2026-12-31 23:59:59'");
    EXPECT_EQ(sql_bool(true), "true");
    EXPECT_EQ(sql_bool(false), "false");
    EXPECT_EQ(sql_integer(-42), "-42");
}

} // namespace
} // namespace kv::core
