#pragma once
// An empty database of either engine for one test: SQLite in memory, or a
// scratch PostgreSQL database when the environment names a server.

#include "data/catalogue/table_def.h"
#include "data/catalogue/engine.h"
#include "support/engines.h"
#include "support/pg_scratch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {

class TestDatabase {
public:
    explicit TestDatabase(data::Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    data::Engine engine() const { return engine_; }

    // Runs one statement with bound values; throws with the engine's message.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // Same, reporting failure instead of throwing.
    bool try_exec(const QString& sql, const QVariantList& values = {});
    // The first column of every row.
    QVariantList column(const QString& sql, const QVariantList& values = {});

    void create(const data::TableDef& table);

    // The engine's plan for a query, one step a line; PostgreSQL cannot
    // prepare EXPLAIN, so there the values go in as quoted literals.
    QString query_plan(const QString& sql, const QVariantList& values);

private:
    data::Engine engine_;
    std::unique_ptr<PgScratch> scratch_;
    QString connection_;
};

// Tests that run once per engine (see support/engines.h).
class CatalogueEngineTest : public ::testing::TestWithParam<data::Engine> {
protected:
    void SetUp() override;
    std::unique_ptr<TestDatabase> db;
};


} // namespace kv::test
