#pragma once
// Creating the catalogue's tables of one store (the shop data or a terminal
// folder) in a database.

#include "data/catalogue/table_def.h"
#include "data/connection.h"
#include "data/catalogue/engine.h"

#include <QStringList>

#include <functional>

namespace kv::admin {

// The catalogue tables of the store.
std::vector<const data::TableDef*> tables_of(data::Store store);

// Catalogue tables of the store that the database already holds.
QStringList existing_tables(data::Connection& connection, data::Store store);

// Rows written once the tables exist.
using Filler = std::function<void(data::Connection&)>;

// Creates every table and index of the store and runs `fill`, all in one
// transaction of `connection`. When some tables already exist: with
// `replace` they are dropped and created afresh, otherwise AdminError and
// nothing changes. Any failure leaves the database as it was.
void create_tables(data::Connection& connection, data::Store store, bool replace, const Filler& fill);

} // namespace kv::admin
