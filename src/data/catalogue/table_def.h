#pragma once
// Tables are declared once, as data; DDL for each engine, text widths and
// column lookups are all derived from these declarations.

#include <initializer_list>
#include <string_view>
#include <vector>

namespace kv::data {

enum class ColumnType {
    Text,      // text(n): at most `width` characters (60 when the width is open)
    Memo,      // unbounded text
    Integer,   // 32-bit signed
    AutoInc,   // integer assigned by the engine on insert
    Float,     // double: money and quantities
    Boolean,
    Date,
    Time,
    Timestamp,
    Graphic,   // picture blob
};

// Which database a table lives in.
enum class Store {
    Local,   // the terminal folder (local.db)
    Shared,  // the shop data (dados.db or the PostgreSQL server)
};

// Text declared without a size holds at most this many characters: enough for
// every value the terminal writes.
inline constexpr int kOpenTextWidth = 60;

struct ColumnDef {
    std::string_view name;
    ColumnType type;
    int width = 0;  // characters, for Text only
};

struct IndexDef {
    std::string_view name;
    std::vector<std::string_view> columns;
    bool unique = false;
    // Built for "column LIKE 'text%'" rather than for equality and order:
    // case-insensitive on SQLite (as its LIKE is), by pattern on PostgreSQL.
    bool prefix = false;
    // Ordered byte by byte on both engines (SQLite's own order; "C" on
    // PostgreSQL), for lists that position on what the operator types: the
    // locale's order would neither match SQLite's nor serve a range on it.
    bool byteOrder = false;
};

struct TableDef {
    std::string_view name;
    Store store;
    std::vector<ColumnDef> columns;
    std::vector<std::string_view> primaryKey = {};  // empty: no key
    std::vector<IndexDef> indexes = {};
};

} // namespace kv::data
