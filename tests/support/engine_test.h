#pragma once
// A scratch database on each engine, so one test body checks both: a
// temporary data folder's dados.db on SQLite, a throw-away database on
// PostgreSQL.

#include "data/connection.h"

#include "support/engines.h"
#include "support/pg_scratch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kv::test {

class EngineTest : public ::testing::TestWithParam<data::Engine> {
protected:
    void SetUp() override;

    // A further connection to the same database.
    data::Connection open(int lockTimeoutMs = data::kDefaultLockTimeoutMs) const;

    data::Connection& db() { return *db_; }
    const QTemporaryDir& dir() const { return dir_; }

    // An integer key the engine assigns, in each engine's spelling.
    QString auto_increment() const;

private:
    QTemporaryDir dir_;
    std::optional<PgScratch> pg_;  // outlives db_: dropped after it closes
    std::unique_ptr<data::Connection> db_;
};

} // namespace kv::test
