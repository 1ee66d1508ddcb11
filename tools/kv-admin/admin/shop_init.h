#pragma once
// A new shop: the shared tables on SQLite (a data folder) or PostgreSQL.

#include "data/connection.h"
#include "tools/kv-admin/admin/schema.h"

#include <QString>
#include <QStringList>

namespace kv::admin {

// The folders a data folder holds beside dados.db.
QStringList shop_data_folders();

QString shop_database_file(const QString& data_dir);

// Opens dados.db of a data folder (write-ahead log); a missing file is an
// error unless `create`.
data::Connection open_shop_dir(const QString& data_dir, bool create = false);

// Creates the data folder, its folders and dados.db with every shared table.
// Refuses a folder whose dados.db already has shop tables unless `force`;
// `fill` writes the first rows. On failure nothing it created stays.
void init_shop_dir(const QString& data_dir, bool force, const Filler& fill = {});

// Creates every shared table on the server; refuses an existing shop unless
// `force`; `fill` writes the first rows.
void init_shop_postgres(const QString& conninfo, bool force, const Filler& fill = {});

} // namespace kv::admin
