#pragma once
// Copies of the shop's data taken while terminals sell, and putting one
// back. SQLite: a consistent image of dados.db from a read transaction (a
// closing in progress is either whole in it or absent). PostgreSQL: pg_dump
// and pg_restore.

#include <QDateTime>
#include <QString>

#include <optional>

namespace kv::admin {

// The image of the data folder's dados.db written to `file` (which must not
// exist); the time is recorded in the folder for `check`.
void backup_shop_dir(const QString& dataDir, const QString& file);

// A custom-format dump of the server's database, by pg_dump.
void backup_shop_postgres(const QString& conninfo, const QString& file);

// Puts a backup in place of dados.db. Refused while a terminal or any other
// program has the data open, and for a file that is not a sound shop
// database. The replaced file is kept beside it; returns its name.
QString restore_shop_dir(const QString& dataDir, const QString& file);

// pg_restore into the server's database, refused while other sessions use it.
void restore_shop_postgres(const QString& conninfo, const QString& file);

// When the newest backup of the data folder was taken; nothing when none is
// recorded.
std::optional<QDateTime> last_backup(const QString& dataDir);

// Whether some process has dados.db of the folder open.
bool shop_dir_in_use(const QString& dataDir);

} // namespace kv::admin
