/*
 * Gives each closing-data case the shop tables on the engine under test, plus a separate SQLite
 * file for the terminal's working sale tables. It also supplies a fixed clock, host and alert
 * recorder. SetUp builds both databases after the base fixture and seeds sistema. Cases write rows
 * with insertRow and read them back with count.
 */
#pragma once
// A shop database on either engine with the tables the sale data, voucher,
// cheque and instalment windows read and write, the terminal's working sale
// tables beside it, and a stopped clock.

#include "data/dialect.h"
#include "platform/fake_clock.h"
#include "platform/host_identity.h"
#include "platform/scripted_alerts.h"

#include "tests/ledger/shop_tables.h"

#include <QVariantMap>

#include <optional>

namespace kv::test {

class DadosTest : public ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        // When the base fixture skips the case, no tables are made.
        if (IsSkipped())
            return;
        createShopTables({"cliente", "cidades", "servicos", "funcion", "formas", "desdobra", "cp", "cheque", "cupom10",
                          "ficha", "sistema", "pdv1"});
        data::SqliteOptions options;
        // Lets the SQLite file be created in the case's folder.
        options.mustExist = false;
        local_.emplace(data::Connection::openSqlite(dir().filePath("local.db"), options));
        createTables(*local_, {"venda", "venda1", "venda2"});
        // Movement 500 is what the next cheque's movement increments from; juro 3 is the interest
        // rate.
        db().exec("insert into sistema (codigo, movimento, juro) values (1, 500, 3)");
    }

    static void insertRow(data::Connection& db, const QString& table, const QVariantMap& values)
    {
        QStringList columns;
        // QVariantMap's keys() and values() come in the same key order, so each value binds to its
        // quoted column through one ? mark.
        for (const QString& column : values.keys())
            columns << db.dialect().quote(column);
        QStringList marks(values.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), marks.join(u',')),
                values.values());
    }

    data::Connection& local() { return *local_; }
    // Runs a scalar query and reads the result as an int.
    int count(data::Connection& db, const QString& sql, const QVariantList& binds = {})
    {
        return db.scalar(sql, binds).toInt();
    }

    platform::FakeClock clock{QDateTime(QDate(2026, 3, 20), QTime(10, 15, 30))};
    platform::FixedHostIdentity host{QStringLiteral("CAIXA01"), QStringLiteral("192.168.0.21")};
    platform::ScriptedAlerts alerts;

private:
    std::optional<data::Connection> local_;
};

} // namespace kv::test
