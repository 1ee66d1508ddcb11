#pragma once

namespace kv::data {

// The database engines the shop data can live on. The terminal folder is
// always SQLite.
enum class Engine {
    SQLite,
    PostgreSQL,
};

} // namespace kv::data
