#pragma once
// Shop and terminal tables created from the catalogue on a scratch database
// of either engine, as the shop's own data would have them.

#include "data/connection.h"

#include "support/engine_test.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kv::test {

// Creates the named catalogue tables in one transaction.
void create_tables(data::Connection& db, const QStringList& names);

// Inserts one row, its values bound, column names quoted as the engine needs.
void insertRow(data::Connection& db, const QString& table, const QVariantMap& values);

class ShopTablesTest : public EngineTest {
protected:
    void create_shop_tables(const QStringList& names) { create_tables(db(), names); }
    // For cases written outside this namespace.
    static void insertRow(data::Connection& db, const QString& table, const QVariantMap& values)
    {
        test::insertRow(db, table, values);
    }
};

} // namespace kv::test
