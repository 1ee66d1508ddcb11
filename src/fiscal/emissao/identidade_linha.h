#pragma once

#include "data/connection.h"

#include <QString>

namespace kv::fiscal {

// The engine's own identity of a row, for the detail tables that have no key
// (`cupom2`): it tells the rows of a sale apart and keeps the order they were
// written in. A PostgreSQL row gets a new one at every update.
inline QString identidade_linha(const data::Connection& db)
{
    return db.engine() == data::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

}  // namespace kv::fiscal
