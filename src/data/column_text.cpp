#include "data/column_text.h"

#include "data/catalogue/catalogue.h"

#include "core/sql_literal.h"
#include "core/text.h"

namespace kv::data {

QString columnText(std::string_view table, std::string_view column, const QString& value)
{
    return fitToColumn(table, column, core::remove_acentos(value));
}

QString columnLiteral(std::string_view table, std::string_view column, const QString& value)
{
    return core::sqlText(columnText(table, column, value));
}

} // namespace kv::data
