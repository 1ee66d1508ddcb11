#pragma once
// The sale fixture (a shop on either engine, the terminal's working sale
// tables, a stopped clock) with the tables the sale data, voucher, cheque
// and instalment windows read and write.

#include "tests/sale/sale_fixture.h"

namespace kv::test {

class DadosTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        create_shop_tables({"cidades", "servicos", "formas", "desdobra", "cheque", "cupom10", "ficha", "pdv1"});
        db().exec("insert into sistema (codigo, movimento, juro) values (1, 500, 3)");
        clock.set(QDateTime(QDate(2026, 3, 20), QTime(10, 15, 30)));
    }

    int count(data::Connection& db, const QString& sql, const QVariantList& binds = {})
    {
        return db.scalar(sql, binds).toInt();
    }
};

} // namespace kv::test
