#pragma once
// Shop tables created from the catalogue on a scratch database of either
// engine, as the shop's own data would have them.

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/connection.h"

#include "tests/data/engines.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace kv::test {

// The catalogue's triggers and functions hold ";" inside their bodies, which
// Connection refuses as a second statement, so the tables are made through a
// connection of Qt's own to the same database.
inline QSqlDatabase openRaw(data::Connection& db, const QString& sqliteFile, const QString& qtName)
{
    QSqlDatabase raw;
    if (db.engine() == data::Engine::SQLite) {
        raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName);
        raw.setDatabaseName(sqliteFile);
    } else {
        raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName);
        raw.setHostName(qEnvironmentVariable("PGHOST", QStringLiteral("localhost")));
        raw.setPort(qEnvironmentVariable("PGPORT", QStringLiteral("5432")).toInt());
        raw.setUserName(qEnvironmentVariable("PGUSER", QStringLiteral("postgres")));
        raw.setPassword(qEnvironmentVariable("PGPASSWORD"));
        raw.setDatabaseName(db.scalar(QStringLiteral("select current_database()")).toString());
    }
    if (!raw.open())
        throw std::runtime_error(raw.lastError().text().toStdString());
    return raw;
}

inline void createTables(data::Connection& db, const QString& sqliteFile, const QStringList& names)
{
    const QString qtName = QStringLiteral("kv_test_ddl");
    {
        QSqlDatabase raw = openRaw(db, sqliteFile, qtName);
        raw.transaction();
        for (const QString& name : names) {
            const data::TableDef* table = data::findTable(name.toStdString());
            if (!table)
                throw std::invalid_argument("no such table: " + name.toStdString());
            for (const QString& statement : data::createStatements(*table, db.engine())) {
                QSqlQuery query(raw);
                if (!query.exec(statement))
                    throw std::runtime_error(query.lastError().text().toStdString());
            }
        }
        raw.commit();
    }
    QSqlDatabase::removeDatabase(qtName);
}

// Every shared table that carries a movement number.
inline QStringList movementTables()
{
    QStringList names;
    for (const data::TableDef& table : data::catalogue())
        if (table.store == data::Store::Shared && table.name != "sistema" && data::findColumn(table, "movimento"))
            names << QString::fromUtf8(table.name);
    return names;
}

// A scratch shop database with the named tables, on each engine.
class ShopTablesTest : public EngineTest {
protected:
    void createShopTables(const QStringList& names) { createTables(db(), dir().filePath("dados.db"), names); }
};

} // namespace kv::test
