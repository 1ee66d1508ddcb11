#pragma once
// A terminal folder: local.db with the terminal's own tables and the one
// `path` row that tells the terminal where the shop data is.

#include "data/connection.h"
#include "tools/kv-admin/admin/shop_init.h"

#include <QString>

#include <optional>

namespace kv::admin {

// Exactly one of the two.
struct ShopLocation {
    std::optional<QString> data_dir;   // SQLite shop: its data folder
    std::optional<QString> conninfo;  // PostgreSQL shop
};

QString terminal_database_file(const QString& terminalDir);

data::Connection open_terminal_dir(const QString& terminalDir);

// Creates the folder with temp, dez_log and documentos, and local.db
// (readable by its owner only: `path` holds the server password). A data
// folder must already hold a shop. Refuses an existing local.db with
// terminal tables unless `force`; on failure nothing it created stays.
void init_terminal(const QString& terminalDir, const ShopLocation& shop, bool force, const Filler& fill = {});

} // namespace kv::admin
