#pragma once
// A new shop: the shared tables on SQLite (a data folder) or PostgreSQL.

#include "data/connection.h"
#include "tools/kv-admin/admin/schema.h"

#include <QString>
#include <QStringList>

namespace kv::admin {

// The folders a data folder holds beside dados.db.
QStringList shopDataFolders();

QString shopDatabaseFile(const QString& dataDir);

// Opens dados.db of a data folder (write-ahead log); a missing file is an
// error unless `create`.
data::Connection openShopDir(const QString& dataDir, bool create = false);

// Creates the data folder, its folders and dados.db with every shared table.
// Refuses a folder whose dados.db already has shop tables unless `force`;
// `fill` writes the first rows. On failure nothing it created stays.
void initShopDir(const QString& dataDir, bool force, const Filler& fill = {});

// Creates every shared table on the server; refuses an existing shop unless
// `force`; `fill` writes the first rows.
void initShopPostgres(const QString& conninfo, bool force, const Filler& fill = {});

} // namespace kv::admin
