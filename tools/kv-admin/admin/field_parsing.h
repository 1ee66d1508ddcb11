#pragma once
// Values typed into spreadsheets, read strictly: what cannot be read is
// reported, never guessed.

#include "data/catalogue/table_def.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace kv::admin {

// "12,50", "1.234,50", "12.50", "-3"; nothing for anything else.
std::optional<double> parse_number(const QString& text);

// "S"/"N", "SIM"/"NAO", "TRUE"/"FALSE", "1"/"0", any case.
std::optional<bool> parse_boolean(const QString& text);

// The value of one field for a column of the type; an empty field is null.
// Texts are not cut here. Nothing when the text does not fit the type.
std::optional<QVariant> parse_field(const QString& text, data::ColumnType type);

} // namespace kv::admin
