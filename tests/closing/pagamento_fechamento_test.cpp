/*
 * Tests the payment model handing a sale to the real closing transaction instead of a recording
 * hook. Each test puts item lines in the terminal's working tables through loja(), activates a
 * Pagamento with the sale's amount, enters a line by its shortcut and finalizes. It then checks
 * what the closing wrote to the shop tables and what it cleared from the working tables.
 * fechamento_da_venda binds the closing to the shop fixture's shift, sale state and the logged
 * operator, so the model's values reach fechacupom unchanged.
 */
#include "closing/pagamento.h"
#include "closing/pagamento_fechamento.h"
#include "platform/scripted_alerts.h"

#include "support/scripted_operators.h"
#include "tests/closing/closing_fixture.h"
#include "tests/closing/pagamento_fixture.h"

namespace {

using kv::closing::ResultadoFinal;

// The payment model handing a sale to the real closing transaction.
class PagamentoFechamento : public kv::test::ClosingTest {
protected:
    // Adds the operator, access, plan and service tables the payment model reads, and two forms
    // with shortcuts D (cash) and R (account). It sets juro to 0 so plan instalments carry no
    // interest.
    void SetUp() override
    {
        ClosingTest::SetUp();
        kv::test::create_tables(db(), {"funcion", "acessos", "desdobra", "servicos"});
        db().exec("insert into formas (descricao,evento,atalho) values ('DINHEIRO',0,'D'),('CREDIARIO',1,'R')");
        db().exec("update sistema set juro=0");
        // Both members are optional because they can only be built once db() exists, and operador_
        // needs operadores_ first.
        operadores_.emplace(db(), alerts);
        operador_.emplace(operadores_->session(false));
    }

    // Builds a fresh model on each call. Its fechacupom hook is the real closing for the shop's
    // shift and sale, and formaTroco names the cash form that gives change.
    kv::closing::Pagamento pagamento()
    {
        kv::closing::ConfiguracaoPagamento config;
        config.formaTroco = "DINHEIRO";
        kv::closing::GanchosPagamento ganchos;
        ganchos.fechacupom =
            kv::closing::fechamento_da_venda(loja().fechamento(), loja().turno(), loja().venda(), *operador_);
        return kv::closing::Pagamento({loja().local(), db(), loja().venda(), *operador_, alerts, clock, janelas},
                                      config, ganchos);
    }

    kv::platform::ScriptedAlerts alerts;
    kv::platform::FakeClock clock{kv::test::Loja::agora()};
    kv::test::JanelasRoteiro janelas;
    std::optional<kv::test::ScriptedOperators> operadores_;
    std::optional<kv::data::OperatorSession> operador_;
};

// Two units at 35.00 make 70.00. Paying 100.00 in cash shows 30.00 of change.
TEST_P(PagamentoFechamento, CashAboveTheTotalIsRecordedAsTheTotalKept)
{
    loja().add_produto(1, 10);
    loja().vende(1, 2, 35.0);
    kv::sale::ArgumentosPagamento args;
    args.valor_operacao = 70.0;
    kv::closing::Pagamento p = pagamento();
    p.ativar(args);
    p.set_valor_pagamento(100.0);
    ASSERT_TRUE(p.forma_por_atalho('D'));
    p.lancar();
    EXPECT_EQ(p.campos().edttroco, 30.0);

    // On failure the alert texts are printed, so the closing's own message explains the refusal.
    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada) << alerts.texts().join('\n').toStdString();
    EXPECT_EQ(loja().count_local("venda1"), 0);
    EXPECT_EQ(loja().count_local("venda"), 0);
    const auto cupom2 = db().query_row("select valor,vl_pgto_liquido from cupom2");
    ASSERT_TRUE(cupom2);
    // cupom2 keeps the 100.00 tendered as valor and the 70.00 kept as vl_pgto_liquido, while
    // cupom's total is the sale's 70.00.
    EXPECT_DOUBLE_EQ(cupom2->toDouble("valor"), 100.0);
    EXPECT_DOUBLE_EQ(cupom2->toDouble("vl_pgto_liquido"), 70.0);
    EXPECT_DOUBLE_EQ(db().scalar("select total from cupom").toDouble(), 70.0);
    // The shop fixture's coupon sequence stands at 122, so the first closing takes 123.
    EXPECT_EQ(loja().venda().numero_ultimo_cupom_emitido, 123);
}

// Plan 1 makes three instalments on the account form, due on day 10.
TEST_P(PagamentoFechamento, PlanInstalmentsBecomeTheCustomersReceivables)
{
    db().exec("insert into desdobra (codigo,descricao,parcelas,forma,tipo,vencimento_dia,"
              "inicio_parcelamento_mes_atual,aplicar_juro,com_entrada) values (1,'3X DIA 10',3,'CREDIARIO',1,10,1,"
              "false,false)");
    loja().add_produto(1, 10);
    loja().vende(1, 1, 100.0);
    // Customer 25 is one of the shop fixture's customers. An account sale needs a customer other
    // than the walk-in consumer.
    loja().venda().Venda_Codigo_Cliente = "25";
    kv::sale::ArgumentosPagamento args;
    args.valor_operacao = 100.0;
    kv::closing::Pagamento p = pagamento();
    p.ativar(args);
    p.set_valor_pagamento(100.0);
    ASSERT_TRUE(p.forma_por_atalho('R'));
    // An account line asks for a plan next, which escolher_plano gives.
    ASSERT_EQ(p.lancar(), kv::closing::Proximo::Parcelamento);
    p.escolher_plano("1");

    ASSERT_EQ(p.finalizar(), ResultadoFinal::Fechada) << alerts.texts().join('\n').toStdString();
    const auto titulos = db().query("select valor,vencimento,codigo from cr order by vencimento");
    ASSERT_EQ(titulos.size(), 3u);
    // 100.00 over three is 33.33 each with the leftover cent on the last due date: 33.33 + 33.33 +
    // 33.34.
    EXPECT_DOUBLE_EQ(titulos[2].toDouble("valor"), 33.34);
    EXPECT_EQ(titulos[0].toDate("vencimento"), QDate(2026, 4, 10));
    EXPECT_EQ(titulos[0].toInt("codigo"), 25);
}

KV_BOTH_ENGINES(PagamentoFechamento);

} // namespace
