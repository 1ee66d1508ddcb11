/*
 * Checks how the admin tool turns text into values. parse_number reads amounts written with a
 * comma or a dot as the decimal mark. parse_field converts text for each column type. parse_csv
 * reads records with quotes, either separator, line breaks inside fields, blank lines and bytes
 * that are not UTF-8.
 */
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/csv.h"
#include "tools/kv-admin/admin/field_parsing.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

namespace kv::admin {
namespace {

TEST(FieldParsing, NumbersInEitherNotation)
{
    // An empty optional means the text must be rejected. For example, "1,234.50" mixes both marks
    // and "12,5,0" has two decimal commas.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12,50", 12.5},   {"12.50", 12.5},     {"1.234,50", 1234.5}, {"-3", -3.0},        {" 7 ", 7.0},
        {"1.234", 1.234},  {"1,234.50", {}},    {"12,5,0", {}},       {"abc", {}},         {"", {}},
        {"1e5", {}},       {"R$ 10,00", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_number(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(FieldParsing, FieldsByColumnType)
{
    using data::ColumnType;
    // An empty field gives a null QVariant, while a decimal or an out-of-range integer gives
    // nullopt.
    EXPECT_EQ(parse_field("", ColumnType::Integer), QVariant());
    EXPECT_EQ(parse_field("42", ColumnType::Integer), QVariant(42));
    EXPECT_EQ(parse_field("4,2", ColumnType::Integer), std::nullopt);
    EXPECT_EQ(parse_field("99999999999", ColumnType::Integer), std::nullopt);
    EXPECT_EQ(parse_field("Sim", ColumnType::Boolean), QVariant(true));
    EXPECT_EQ(parse_field("n", ColumnType::Boolean), QVariant(false));
    EXPECT_EQ(parse_field("31/02/2026", ColumnType::Date), std::nullopt);
    EXPECT_EQ(parse_field("28/02/2026", ColumnType::Date), QVariant(QDate(2026, 2, 28)));
    EXPECT_EQ(parse_field("08:30", ColumnType::Time), QVariant(QTime(8, 30)));
    EXPECT_EQ(parse_field(" A B ", ColumnType::Text), QVariant(" A B "));
}

TEST(Csv, QuotesSeparatorsLinesAndEncodings)
{
    const std::vector<CsvRecord> records = parse_csv("\xEF\xBB\xBF" "a;b\r\n\"x;1\";\"dois\nlinhas\"\r\n\r\n3;\"\"\"\"\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, QStringList({"a", "b"}));
    EXPECT_EQ(records[1].fields, QStringList({"x;1", "dois\nlinhas"}));
    EXPECT_EQ(records[2].line, 5);
    EXPECT_EQ(records[2].fields, QStringList({"3", "\""}));

    EXPECT_EQ(parse_csv("a,b\n1,2\n")[1].fields, QStringList({"1", "2"}));
    // Latin-1 bytes, as older spreadsheets save them.
    EXPECT_EQ(parse_csv("descricao\nFEIJ\xC3O\n")[1].fields.front(), QString::fromUtf8("FEIJÃO"));
    // A quote left open at the end of input throws instead of yielding a partial record.
    EXPECT_THROW(parse_csv("a\n\"aberto\n"), AdminError);
}

} // namespace
} // namespace kv::admin
