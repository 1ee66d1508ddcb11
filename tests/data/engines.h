/*
 * Gives each parameterised test a scratch database on the engine it runs with: a temporary SQLite
 * file, or a PgScratch database for Postgres. SetUp opens the main connection, and open() makes
 * further ones to the same database with their own lock timeout. KV_BOTH_ENGINES instantiates a
 * fixture for both engines, naming each run after its engine.
 */
#pragma once
// A scratch database on each engine, so one test body checks both.

#include "data/connection.h"

#include "support/pg_scratch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kv::test {

class EngineTest : public ::testing::TestWithParam<data::Engine> {
protected:
    void SetUp() override
    {
        // PgScratch is created only for the Postgres run, after the requirement check.
        if (GetParam() == data::Engine::PostgreSQL) {
            KV_REQUIRE_POSTGRES();
            pg_.emplace();
        }
        db_ = std::make_unique<data::Connection>(open());
    }

    // A further connection to the same database.
    data::Connection open(int lockTimeoutMs = data::kDefaultLockTimeoutMs) const
    {
        if (GetParam() == data::Engine::PostgreSQL) {
            auto params = data::parseConninfo(pg_->conninfo());
            params.lockTimeoutMs = lockTimeoutMs;
            return data::Connection::openPostgres(params);
        }
        // Every SQLite connection targets dados.db in the fixture's temporary folder. Turning
        // mustExist off lets the first one create the file.
        data::SqliteOptions options;
        options.mustExist = false;
        options.writeAheadLog = true;
        options.lockTimeoutMs = lockTimeoutMs;
        return data::Connection::openSqlite(dir_.filePath("dados.db"), options);
    }

    data::Connection& db() { return *db_; }
    const QTemporaryDir& dir() const { return dir_; }

    // An integer key the engine assigns, in each engine's spelling.
    QString autoIncrement() const
    {
        return GetParam() == data::Engine::PostgreSQL ? "serial primary key" : "integer primary key autoincrement";
    }

private:
    QTemporaryDir dir_;
    std::optional<PgScratch> pg_;  // outlives db_: dropped after it closes
    std::unique_ptr<data::Connection> db_;
};

// Used as the name generator so test names end in the engine name rather than an index.
inline std::string engineName(const ::testing::TestParamInfo<data::Engine>& info)
{
    return info.param == data::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

#define KV_BOTH_ENGINES(fixture)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture,                                                     \
                             ::testing::Values(kv::data::Engine::SQLite, kv::data::Engine::PostgreSQL), \
                             kv::test::engineName)

} // namespace kv::test
