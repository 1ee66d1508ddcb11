/*
 * Checks the codes built for payment lines, change vouchers, agreements, deliveries and sale
 * items. Each 13-character code must pass the EAN-13 check-digit test.
 */
#include "closing/codigos_documento.h"

#include "core/check_digits.h"

#include <gtest/gtest.h>

using namespace kv::closing;

namespace {

TEST(CodigosDocumento, PaymentLinesVoucherDeliveryAndAgreement)
{
    // The layout seen here is a three-digit prefix, the sale padded to 7 digits, the line padded
    // to 2, then a check digit: 514, 1234567, 01, 5.
    EXPECT_EQ(documento_pagamento(1234567, 1), "5141234567015");
    EXPECT_EQ(documento_pagamento(123, 1), "5140000123011");
    EXPECT_EQ(documento_pagamento(123, 2), "5140000123028");
    EXPECT_EQ(documento_vale_troco(123), "5340000001238");
    EXPECT_EQ(documento_convenio(123), "CP-000000123");
    const QString entrega = id_entrega(123);
    EXPECT_TRUE(entrega.startsWith("520000000123"));
    for (const QString& codigo : {documento_pagamento(98765, 14), documento_vale_troco(42), entrega}) {
        EXPECT_EQ(codigo.size(), 13) << codigo.toStdString();
        EXPECT_TRUE(kv::core::is_valid_ean13(codigo)) << codigo.toStdString();
    }
}

TEST(CodigosDocumento, ItemKeys)
{
    EXPECT_EQ(chave_item(123, 1), 12301);
    EXPECT_EQ(chave_item(123, 12), 12312);
    // Only the last 8 digits of the sale count.
    EXPECT_EQ(chave_item(1234567890, 3), 3456789003);
    // A sale of more than 99 lines keeps its item numbers apart.
    EXPECT_NE(chave_item(123, 100), chave_item(123, 0));
    EXPECT_EQ(chave_item(123, 100), 123100);
    EXPECT_EQ(chave_item_nao_entregue(123, 1), 123001);
}

} // namespace
