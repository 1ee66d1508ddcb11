/*
 * Removes accents, then fit_to_column cuts the text to the catalogue width; column_literal quotes
 * that same result with core::sql_text, so bound and journal text agree.
 */
#include "data/column_text.h"

#include "data/catalogue/catalogue.h"

#include "core/sql_literal.h"
#include "core/text.h"

namespace kv::data {

QString column_text(std::string_view table, std::string_view column, const QString& value)
{
    return fit_to_column(table, column, core::remove_acentos(value));
}

QString column_literal(std::string_view table, std::string_view column, const QString& value)
{
    return core::sql_text(column_text(table, column, value));
}

} // namespace kv::data
