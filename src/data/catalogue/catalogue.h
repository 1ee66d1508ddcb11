#pragma once
// The one list of tables of the terminal folder and of the shop data, with
// case-insensitive lookups and the text widths that values are fitted to.

#include "data/catalogue/table_def.h"

#include <QString>

#include <string_view>
#include <vector>

namespace kv::data {

// Every table, in a fixed order (products first, the sale in progress last).
const std::vector<TableDef>& catalogue();

// Case-insensitive; nullptr when there is no such table or column.
const TableDef* find_table(std::string_view name);
const ColumnDef* find_column(const TableDef& table, std::string_view name);

// Characters a text column holds; 0 for a memo, a non-text column or an
// unknown table or column.
int textWidth(std::string_view table, std::string_view column);

// The value cut to the column's width (counted in characters, as the engines
// count them), so that a long description never aborts a statement on an
// engine that enforces widths. Values of other columns come back unchanged.
QString fit_to_column(std::string_view table, std::string_view column, const QString& value);

} // namespace kv::data
