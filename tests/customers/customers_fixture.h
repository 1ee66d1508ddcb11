#pragma once
// A shop with a small customer register on either engine, the walk-in
// consumer first, and an operator session whose password window answers
// from a script.

#include "tests/sale/sale_fixture.h"

namespace kv::test {

class CustomersTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        create_shop_tables({"cliente1", "servicos"});
        add_cliente(1, "CONSUMIDOR");
    }

    void add_cliente(int codigo, const QString& nome, QVariantMap extra = {})
    {
        extra.insert("codigo", codigo);
        extra.insert("nome", nome);
        insertRow(db(), "cliente", extra);
    }
};

} // namespace kv::test
