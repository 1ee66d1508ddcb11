/*
 * Wraps one Qt SQL connection per test database. The constructor registers and opens it under a
 * unique name. exec, try_exec and column run statements through the shared run helper, create runs
 * the catalogue's DDL, and query_plan asks the engine for its plan. The destructor closes and
 * unregisters the connection.
 */
#include "test_database.h"

#include "data/catalogue/ddl.h"

#include <QSqlError>
#include <QUuid>

#include <stdexcept>

namespace kv::test {

TestDatabase::TestDatabase(data::Engine engine)
    : engine_(engine)
    , connection_(QStringLiteral("catalogue_test_") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db;
    if (engine == data::Engine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(QStringLiteral(":memory:"));
    } else {
        // The scratch object supplies the server details and lives as long as this object.
        scratch_ = std::make_unique<PgScratch>();
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
        db.setHostName(scratch_->host());
        db.setPort(scratch_->port());
        db.setUserName(scratch_->user());
        db.setPassword(scratch_->password());
        db.setDatabaseName(scratch_->database());
    }
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
}

TestDatabase::~TestDatabase()
{
    // Fetched without opening again, then closed before its name is removed.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

namespace {

// PostgreSQL cannot prepare DDL, so statements without values run directly.
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (values.isEmpty())
        return query.exec(sql);
    // With values, the statement is prepared and the values are bound in order as positional
    // parameters.
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

bool TestDatabase::try_exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    return run(query, sql, values);
}

QSqlQuery TestDatabase::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!run(query, sql, values))
        throw std::runtime_error((sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
    return query;
}

QVariantList TestDatabase::column(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(sql, values);
    QVariantList out;
    while (query.next())
        out << query.value(0);
    return out;
}

void TestDatabase::create(const data::TableDef& table)
{
    for (const QString& statement : data::create_statements(table, engine_))
        exec(statement);
}

QString TestDatabase::query_plan(const QString& sql, const QVariantList& values)
{
    QString plan;
    if (engine_ == data::Engine::SQLite) {
        QSqlQuery q = exec("EXPLAIN QUERY PLAN " + sql, values);
        while (q.next())
            plan += q.value(3).toString() + '\n';
        return plan;
    }
    QString inlined = sql;
    for (const QVariant& value : values)
        inlined.replace(inlined.indexOf('?'), 1, "'" + value.toString() + "'");
    // With sequential scans off, the planner takes an index whenever one fits, even on a tiny
    // table; the setting is reset afterward for later statements.
    exec("SET enable_seqscan = off");
    for (const QVariant& line : column("EXPLAIN " + inlined))
        plan += line.toString() + '\n';
    exec("RESET enable_seqscan");
    return plan;
}

void CatalogueEngineTest::SetUp()
{
    // A fresh database for each test, of the engine the test was instantiated with.
    db = std::make_unique<TestDatabase>(GetParam());
}

} // namespace kv::test
