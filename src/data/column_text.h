#pragma once
// Texts written into the shop's tables are cleaned and cut to the width the
// catalogue gives their column, so that an engine that enforces widths never
// refuses a sale for a long description, and both engines keep the same text.

#include <QString>

#include <string_view>

namespace kv::data {

// remove_acentos, then cut to the width of table.column (unchanged for a
// column without a width); for bound values.
QString column_text(std::string_view table, std::string_view column, const QString& value);

// The same value as a quoted SQL literal, for the journals.
QString column_literal(std::string_view table, std::string_view column, const QString& value);

} // namespace kv::data
