#include "venda_nfce_fixture.h"

#include "fiscal/emissao/forma_pagamento_nfce.h"
#include "fiscal/emissao/preparacao_pagamentos_nfce.h"

#include <gtest/gtest.h>

namespace kv::fiscal::test {
namespace {

TEST(FormaPagamentoNfce, MapsEachConfiguredMeansAndFallsBackToOtherUnderTheFormsName)
{
    struct Caso {
        int codigo;
        const char* forma;
        const char* tPag;
        const char* descricao;
    };
    const Caso casos[] = {
        {0, "DINHEIRO", "01", "Dinheiro"},
        {3, "DEBITO", "04", "Cartão de Débito"},
        {11, "PIX", "17", "PIX - Dinâmico"},
        {12, "CARTAO LOJA", "05", "Cartão da Loja (Private Label)"},
        {19, "PIX QR", "20", "PIX - Estático"},
        {20, "CONTINGENCIA", "22", "Falha de hardware do sistema emissor"},
        {21, "A PRAZO", "91", "Pagamento Posterior"},
        {10, "FIADO", "99", "FIADO"},
        {-1, "", "99", "Outro"},
    };
    for (const Caso& c : casos) {
        const MeioPagamentoNfce meio = meio_pagamento_nfce(c.codigo, QString::fromUtf8(c.forma));
        EXPECT_EQ(meio.tPag, QString::fromLatin1(c.tPag)) << c.codigo;
        EXPECT_EQ(meio.descricao, QString::fromUtf8(c.descricao)) << c.codigo;
    }
    DetPag outro;
    outro.tPag = QStringLiteral("99");
    outro.xPag = QStringLiteral("FIADO");
    EXPECT_EQ(descricao_meio_pagamento(outro), QStringLiteral("FIADO"));
    outro.tPag = QStringLiteral("03");
    EXPECT_EQ(descricao_meio_pagamento(outro), QStringLiteral("Cartão de Crédito"));
}

class PagamentosNfceTest : public VendaNfceTest {
protected:
    std::vector<double> liquidos(qint64 numero)
    {
        std::vector<double> v;
        for (const data::Row& r : db().query(QStringLiteral("select vl_pgto_liquido from cupom2 where numero=? order by forma"), {numero}))
            v.push_back(r.toDouble(QStringLiteral("vl_pgto_liquido")));
        return v;
    }
};

TEST_P(PagamentosNfceTest, FormaPagamentoReadsTheShopsFormsAndKnowsNoOtherName)
{
    EXPECT_EQ(forma_pagamento_nfce(db(), QStringLiteral("PIX")).meio.tPag, QStringLiteral("17"));
    EXPECT_EQ(forma_pagamento_nfce(db(), QStringLiteral("PIX")).evento, 7);
    const FormaPagamentoNfce desconhecida = forma_pagamento_nfce(db(), QStringLiteral("VALE DA CASA"));
    EXPECT_EQ(desconhecida.meio.tPag, QStringLiteral("99"));
    EXPECT_EQ(desconhecida.meio.descricao, QStringLiteral("VALE DA CASA"));
}

TEST_P(PagamentosNfceTest, ChangeComesOffTheChangeFormOrElseTheFirstPaymentLargeEnough)
{
    produto(1);
    // Card 30 + cash 30 for 50: the cash gave the change back.
    const qint64 comDinheiro = venda({{1, 5, 10}}, {{"CARTAO CREDITO", 30}, {"DINHEIRO", 30}});
    preparar_pagamentos_nfce(db(), comDinheiro, QStringLiteral("dinheiro"));
    EXPECT_EQ(liquidos(comDinheiro), (std::vector<double>{30, 20}));

    // No cash: the first row larger than the 10.00 excess.
    const qint64 semDinheiro = venda({{1, 5, 10}}, {{"CARTAO CREDITO", 5}, {"PIX", 55}});
    preparar_pagamentos_nfce(db(), semDinheiro, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(liquidos(semDinheiro), (std::vector<double>{5, 45}));

    // Paid exactly: every row its own value.
    const qint64 exata = venda({{1, 5, 10}}, {{"CARTAO CREDITO", 20}, {"DINHEIRO", 30}});
    preparar_pagamentos_nfce(db(), exata, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(liquidos(exata), (std::vector<double>{20, 30}));

    // A sale that is not recorded is left alone.
    preparar_pagamentos_nfce(db(), 9999, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from cupom2 where vl_pgto_liquido is null")).toInt(), 0);
}

KV_BOTH_ENGINES(PagamentosNfceTest);

}  // namespace
}  // namespace kv::fiscal::test
