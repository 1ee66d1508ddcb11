/*
 * Checks the static table catalogue. Table names and column names must be unique ignoring case,
 * and each declaration must agree with itself on text widths, auto-increment keys and index
 * columns. Lookups must ignore case, and fit_to_column must cut text to the declared width counted
 * in characters. Names are compared after lower(), since PostgreSQL folds unquoted names.
 */
#include "data/catalogue/catalogue.h"


#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace kv::data {
namespace {

// Lower-cases byte by byte; the cast to unsigned char keeps std::tolower defined for bytes above
// 127.
std::string lower(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(Catalogue, HoldsEveryTableOnceWithOnlyTheTerminalTablesLocal)
{
    std::set<std::string> names;
    std::set<std::string> local;
    for (const TableDef& table : catalogue()) {
        // The insert reports false on a repeated lower-cased name, so two names differing only in
        // case fail here.
        EXPECT_TRUE(names.insert(lower(table.name)).second) << table.name;
        if (table.store == Store::Local)
            local.insert(std::string(table.name));
    }
    // The table count and the exact set of local tables; adding a table or moving one between
    // stores must update both.
    EXPECT_EQ(names.size(), 93u);
    EXPECT_EQ(local, (std::set<std::string>{"path", "configs", "venda", "venda1", "venda2",
                                            "histprod", "iescpos"}));
}

// PostgreSQL folds names to lower case and keeps index names in one namespace
// per schema: a clash there would only show on a shop server.
TEST(Catalogue, DeclarationsAreConsistent)
{
    // Declared outside the table loop, so index names must be unique across the whole catalogue,
    // not just within each table.
    std::set<std::string> indexNames;
    for (const TableDef& table : catalogue()) {
        SCOPED_TRACE(std::string(table.name));
        std::set<std::string> columns;
        int autoIncrements = 0;
        for (const ColumnDef& column : table.columns) {
            EXPECT_TRUE(columns.insert(lower(column.name)).second) << column.name;
            // A positive width marks a text column and only a text column; memo and every other
            // type carry zero.
            EXPECT_EQ(column.width > 0, column.type == ColumnType::Text) << column.name;
            if (column.type == ColumnType::AutoInc) {
                ++autoIncrements;
                // An auto-increment column must be the table's whole primary key.
                EXPECT_EQ(table.primaryKey, std::vector<std::string_view>{column.name});
            }
        }
        EXPECT_LE(autoIncrements, 1);
        for (auto key : table.primaryKey)
            EXPECT_TRUE(find_column(table, key)) << key;
        for (const IndexDef& index : table.indexes) {
            EXPECT_TRUE(indexNames.insert(lower(index.name)).second) << index.name;
            for (auto column : index.columns)
                EXPECT_TRUE(find_column(table, column)) << index.name << ": " << column;
        }
    }
}

TEST(Catalogue, LooksNamesUpWhateverTheirCase)
{
    const TableDef* sistema = find_table("SISTEMA");
    ASSERT_TRUE(sistema);
    // Lookups match any case but return the declared spelling.
    EXPECT_EQ(sistema->name, "sistema");
    const ColumnDef* counter = find_column(*sistema, "cupom_numero_sequencial");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->name, "CUPOM_Numero_sequencial");
    EXPECT_EQ(find_column(*find_table("confignf"), "nfce_TOKEN")->name, "NFCE_token");
    EXPECT_EQ(find_table("cupom7"), nullptr);
    // "cupom_numero" is a prefix of a real column yet finds nothing, so only whole names match.
    EXPECT_EQ(find_column(*sistema, "cupom_numero"), nullptr);
}

TEST(Catalogue, TextWidths)
{
    struct Case {
        const char* table;
        const char* column;
        int width;
    };
    const Case cases[] = {
        {"produtos", "DESCRICAO", 60},
        {"produtos", "un", 2},
        {"nfce1", "cfop", 4},        // widened: a CFOP has four digits
        {"caixa", "descricao", 60},  // declared without a size
        {"produtos", "produto", 0},  // memo
        {"produtos", "venda", 0},
        {"produtos", "nada", 0},
        {"nada", "descricao", 0},
    };
    // textWidth gives 0 alike for memo columns, non-text columns and unknown tables or columns.
    for (const Case& c : cases)
        EXPECT_EQ(textWidth(c.table, c.column), c.width) << c.table << '.' << c.column;
}

TEST(Catalogue, FitToColumnCutsTextToItsWidthOnly)
{
    const QString longName = QString(70, QLatin1Char('A'));
    EXPECT_EQ(fit_to_column("venda", "descricao", longName), QString(60, QLatin1Char('A')));
    EXPECT_EQ(fit_to_column("venda", "un", "KG"), "KG");
    EXPECT_EQ(fit_to_column("venda", "un", "CAIXA"), "CA");
    EXPECT_EQ(fit_to_column("venda1", "cupomtef", longName), longName);  // memo
    // Memo and non-text columns come back unchanged, whatever their length.
    EXPECT_EQ(fit_to_column("venda", "qtde", "12345"), "12345");

    // Widths count characters: accented letters and characters outside the
    // basic plane are one each and never cut in half.
    EXPECT_EQ(fit_to_column("venda", "un", "ÇÃO"), "ÇÃ");
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two UTF-16 units
    // Two characters fit a width of two even though here they take four UTF-16 units.
    EXPECT_EQ(fit_to_column("venda", "un", clef + clef + "X"), clef + clef);
}

} // namespace
} // namespace kv::data
