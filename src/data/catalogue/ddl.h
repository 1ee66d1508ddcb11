#pragma once
// CREATE and DROP statements of a catalogue table for each engine. Names are
// written in lower case (reserved words quoted), so that SQL may spell a
// column in any case on either engine.

#include "data/catalogue/sql_identifier.h"
#include "data/catalogue/table_def.h"
#include "data/catalogue/engine.h"

#include <QStringList>

namespace kv::data {

// CREATE TABLE, its indexes and the objects that keep derived data in step
// (the product text search; on PostgreSQL the numbering of engine-assigned
// keys), one statement per entry, in execution order.
QStringList create_statements(const TableDef& table, Engine engine);

// Drops what create_statements creates, in execution order.
QStringList drop_statements(const TableDef& table, Engine engine);

} // namespace kv::data
