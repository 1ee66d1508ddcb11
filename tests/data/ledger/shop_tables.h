#pragma once
// Shop tables created from the catalogue on a scratch database of either
// engine, as the shop's own data would have them.

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/connection.h"
#include "data/transaction.h"

#include "tests/data/engines.h"

#include <QStringList>

#include <stdexcept>

namespace kv::test {

inline void createTables(data::Connection& db, const QStringList& names)
{
    data::Transaction transaction(db);
    for (const QString& name : names) {
        const data::TableDef* table = data::findTable(name.toStdString());
        if (!table)
            throw std::invalid_argument("no such table: " + name.toStdString());
        for (const QString& statement : data::createStatements(*table, db.engine()))
            db.exec(statement);
    }
    transaction.commit();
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
    void createShopTables(const QStringList& names) { createTables(db(), names); }
};

} // namespace kv::test
