#include "support/engine_test.h"

namespace kv::test {

void EngineTest::SetUp()
{
    if (GetParam() == data::Engine::PostgreSQL)
        pg_.emplace();
    db_ = std::make_unique<data::Connection>(open());
}

data::Connection EngineTest::open(int lockTimeoutMs) const
{
    if (GetParam() == data::Engine::PostgreSQL) {
        auto params = data::parse_conninfo(pg_->conninfo());
        params.lockTimeoutMs = lockTimeoutMs;
        return data::Connection::open_postgres(params);
    }
    data::SqliteOptions options;
    options.mustExist = false;
    options.writeAheadLog = true;
    options.lockTimeoutMs = lockTimeoutMs;
    return data::Connection::open_sqlite(dir_.filePath("dados.db"), options);
}

QString EngineTest::auto_increment() const
{
    return GetParam() == data::Engine::PostgreSQL ? "serial primary key" : "integer primary key autoincrement";
}

} // namespace kv::test
