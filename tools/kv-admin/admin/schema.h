#pragma once
// Creating the catalogue's tables of one store (the shop data or a terminal
// folder) in a database.

#include "data/catalogue/table_def.h"
#include "data/connection.h"
#include "data/engine.h"

#include <QStringList>

#include <functional>

namespace kv::admin {

// Where a database is: an SQLite file or a PostgreSQL conninfo.
struct DatabaseAddress {
    data::Engine engine = data::Engine::SQLite;
    QString location;
};

// Catalogue tables of the store that the database already holds.
QStringList existingTables(data::Connection& connection, data::Store store);

// Rows written once the tables exist.
using Filler = std::function<void(data::Connection&)>;

// Creates every table and index of the store, then runs `fill` in one
// transaction of `connection` (open on the same database). When some tables
// already exist: with `replace` they are dropped and created afresh,
// otherwise AdminError and nothing changes. When filling fails the tables
// are dropped again.
void createTables(const DatabaseAddress& address, data::Connection& connection, data::Store store, bool replace,
                  const Filler& fill);

} // namespace kv::admin
