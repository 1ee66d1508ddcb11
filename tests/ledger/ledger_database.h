#pragma once
// Shop tables created from the catalogue on a scratch database of either
// engine, as the shop's own data would have them.

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace kv::test {

// SQLite's triggers hold ";" inside their bodies, which Connection refuses
// as a second statement, so there the tables are made through a connection
// of Qt's own to the same file.
inline void createTables(data::Connection& db, const QString& sqliteFile, const QStringList& names)
{
    const QString qtName = QStringLiteral("kv_test_ddl");
    {
        QSqlDatabase raw;
        if (db.engine() == data::Engine::SQLite) {
            raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName);
            raw.setDatabaseName(sqliteFile);
            if (!raw.open())
                throw std::runtime_error(raw.lastError().text().toStdString());
            raw.transaction();
        }
        for (const QString& name : names) {
            const data::TableDef* table = data::findTable(name.toStdString());
            if (!table)
                throw std::invalid_argument("no such table: " + name.toStdString());
            for (const QString& statement : data::createStatements(*table, db.engine())) {
                if (!raw.isOpen()) {
                    db.exec(statement);
                    continue;
                }
                QSqlQuery query(raw);
                if (!query.exec(statement))
                    throw std::runtime_error(query.lastError().text().toStdString());
            }
        }
        if (raw.isOpen())
            raw.commit();
    }
    if (db.engine() == data::Engine::SQLite)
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

} // namespace kv::test
