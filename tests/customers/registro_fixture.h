#pragma once
// The register of people with the shop's counters row, the pictures and the
// municipalities, on either engine.

#include "tests/customers/customers_fixture.h"

namespace kv::test {

class RegistroTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        create_shop_tables({"cliente2", "cidades"});
        if (db().scalar("select count(*) from sistema").toInt() == 0)
            insertRow(db(), "sistema", {{"filial", 1}});
    }

    void add_cidade(const QString& id, const QString& cidade, const QString& uf)
    {
        insertRow(db(), "cidades", {{"id", id}, {"codigouf", id.left(2)}, {"uf", uf}, {"cidade", cidade}});
    }
};

} // namespace kv::test
