/*
 * Joins every table group into one vector, built on first use, and answers lookups in it by a
 * linear, case-insensitive search on names. textWidth and fit_to_column use those lookups to cut
 * text values to a Text column's declared width. The width counts characters rather than UTF-16
 * units.
 */
#include "data/catalogue/catalogue.h"

#include "data/catalogue/table_groups.h"

#include <QChar>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace kv::data {

namespace {

// Folds only ASCII case, via std::tolower on unsigned char. The size check comes first, so
// std::equal never walks past the shorter name.
bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x))
                   == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<TableDef> all_tables()
{
    std::vector<TableDef> tables;
    // The order of this list is the order of catalogue().
    for (auto group : {product_tables, people_tables, shop_configuration_tables, completed_sale_tables,
                       fiscal_document_tables, presale_tables, shift_and_cash_tables, account_tables,
                       terminal_setting_tables, fiscal_setting_tables, label_tables, return_and_stock_tables,
                       service_order_tables, purchase_tables, sale_in_progress_tables}) {
        auto part = group();
        std::move(part.begin(), part.end(), std::back_inserter(tables));
    }
    return tables;
}

// UTF-16 position just after `count` characters, never splitting a surrogate pair.
qsizetype end_of_characters(const QString& value, int count)
{
    qsizetype pos = 0;
    for (int seen = 0; seen < count && pos < value.size(); ++seen) {
        // A high surrogate at the end, or one not followed by a low surrogate, counts as one
        // character. A value shorter than count yields its full size.
        const bool pair = value.at(pos).isHighSurrogate() && pos + 1 < value.size()
            && value.at(pos + 1).isLowSurrogate();
        pos += pair ? 2 : 1;
    }
    return pos;
}

} // namespace

const std::vector<TableDef>& catalogue()
{
    // Built once, on the first call, and never changed afterwards, so the pointers returned by
    // find_table and find_column stay valid for the rest of the program.
    static const std::vector<TableDef> tables = all_tables();
    return tables;
}

const TableDef* find_table(std::string_view name)
{
    const auto& tables = catalogue();
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const TableDef& t) { return same_name(t.name, name); });
    return it == tables.end() ? nullptr : &*it;
}

const ColumnDef* find_column(const TableDef& table, std::string_view name)
{
    auto it = std::find_if(table.columns.begin(), table.columns.end(),
                           [&](const ColumnDef& c) { return same_name(c.name, name); });
    return it == table.columns.end() ? nullptr : &*it;
}

int textWidth(std::string_view table, std::string_view column)
{
    const TableDef* t = find_table(table);
    const ColumnDef* c = t ? find_column(*t, column) : nullptr;
    return c && c->type == ColumnType::Text ? c->width : 0;
}

QString fit_to_column(std::string_view table, std::string_view column, const QString& value)
{
    const int width = textWidth(table, column);
    if (width <= 0)
        return value;
    // Example: width 3 and "ab😀cd", where the emoji takes two UTF-16 units. The position advances
    // 1, 1, 2 to reach 4, giving "ab😀".
    return value.left(end_of_characters(value, width));
}

} // namespace kv::data
