#include "tools/kv-admin/admin/demo_tef.h"

namespace kv::admin {

void fill_demo_tef_shop(data::Connection& shop)
{
    // Card mode 1; card type 1 credit, 2 debit; financing 1 cash.
    shop.exec(QStringLiteral("update formas set TEF_PAYGO_Modalidade=1, TEF_PAYGO_Tipocartao=?, "
                             "TEF_PAYGO_ModFinanciamento=1 where descricao=?"),
              {1, QStringLiteral("CARTAO CREDITO")});
    shop.exec(QStringLiteral("update formas set TEF_PAYGO_Modalidade=1, TEF_PAYGO_Tipocartao=?, "
                             "TEF_PAYGO_ModFinanciamento=1 where descricao=?"),
              {2, QStringLiteral("CARTAO DEBITO")});
    // Card, credit, full payment.
    shop.exec(QStringLiteral("insert into formas (descricao,evento,atalho,forma_nfe_nfce,TEF_PAYER_paymentMethod,"
                             "TEF_PAYER_paymentType,TEF_PAYER_paymentMethodSubType) values (?,8,?,2,1,2,1)"),
              {QStringLiteral("CARTAO PAYER"), QStringLiteral("Y")});
    shop.exec(QStringLiteral("update confignf set PAYER_login=?, PAYER_Senha=?"), {kDemoGatewayLogin, kDemoGatewaySenha});
    shop.exec(QStringLiteral("insert into adquirentes (descricao,rede_2,cnpj) values (?,?,?),(?,?,?)"),
              {QStringLiteral("REDECARD"), QStringLiteral("REDE"), QStringLiteral("01425787000104"),
               QStringLiteral("CIELO"), QStringLiteral("CIELO S.A."), QStringLiteral("01027058000191")});
}

void fill_demo_tef_terminal(data::Connection& terminal)
{
    // QR codes on the screen (3).
    terminal.exec(QStringLiteral("update path set paygotef=?, paygoqrcode=3, paygo_codTerminal=?, "
                                 "perguntar_segunda_via_payer=?"),
                  {true, QStringLiteral("DEMO0001"), false});
}

} // namespace kv::admin
