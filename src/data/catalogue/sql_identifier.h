#pragma once
// How a table or column name is written in SQL so that the same text works on
// both engines: PostgreSQL folds unquoted names to lower case, so every name
// is written in lower case and only reserved words are quoted.

#include "data/catalogue/engine.h"

#include <QString>

namespace kv::data {

// The name in lower case; in double quotes when it is a reserved word of
// either engine or not a plain identifier (quotes inside are doubled).
QString quote_identifier(const QString& name, Engine engine);

} // namespace kv::data
