#include "closing/screens/frmcheque.h"
#include "closing/screens/frmdesdobra.h"
#include "closing/screens/frmentrada.h"
#include "closing/screens/frmformas.h"
#include "closing/screens/frmvale.h"
#include "closing/entrada.h"
#include "closing/pagamento.h"
#include "core/numbers.h"

#include "tests/closing/screens/janelas_fixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTableWidget>

namespace {

class PagamentoJanelasTest : public kv::test::JanelasTest {
protected:
    void SetUp() override
    {
        JanelasTest::SetUp();
        insertRow(db(), "cp", {{"documento", "5340000000017"}, {"codigo", 12}, {"data", "2026-03-01"},
                               {"valor", 50}, {"tipo", 3}, {"baixado", false}});
        insertRow(db(), "cp", {{"documento", "5340000000031"}, {"codigo", 12}, {"valor", 20}, {"tipo", 3},
                               {"baixado", true}});
    }

    // A plan that asks for a down payment.
    void plano(int codigo, int parcelas, int dia, int inicio = 0, bool juro = false)
    {
        insertRow(db(), "desdobra", {{"codigo", codigo}, {"descricao", QStringLiteral("PLANO %1").arg(codigo)},
                                     {"parcelas", parcelas}, {"forma", "CREDIARIO"}, {"tipo", 1},
                                     {"vencimento_dia", dia}, {"inicio_parcelamento_mes_atual", inicio},
                                     {"aplicar_juro", juro}, {"com_entrada", true}});
    }

    QStringList linhas_pagamento()
    {
        QStringList linhas;
        for (const auto& row : local().query("select venc, valor, forma, evento from venda1 order by rowid"))
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(row.toDate("venc").toString("dd/MM/yyyy"), QString::number(row.toDouble("valor")),
                               row.toString("forma"), QString::number(row.toInt("evento")));
        return linhas;
    }
};

TEST_P(PagamentoJanelasTest, VoucherPaysOnceAndMakesItsHolderTheCustomer)
{
    kv::closing::Tfrmvale janela(*ctx, venda, "VALE COMPRAS");
    open(janela);
    type("5340000000031");  // already settled
    key(Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kValeNaoEncontrado});
    retype(child(janela, "edtvale"), "5340000000017");
    key(Qt::Key_Return);
    EXPECT_EQ(child(janela, "edtnome")->text(), "MARIA SOUZA");
    EXPECT_EQ(child(janela, "edtvalor")->text(), "50,00");
    EXPECT_EQ(venda.Venda_Codigo_Cliente, "12");
    key(Qt::Key_Return);
    ASSERT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(linhas_pagamento(), QStringList{"20/03/2026 50 VALE COMPRAS 5"});

    // The same voucher again in the same sale.
    alerts.clear();
    kv::closing::Tfrmvale outra(*ctx, venda, "VALE COMPRAS");
    open(outra);
    type("5340000000017");
    key(Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kValeJaUsado});
    outra.accept();
    EXPECT_EQ(alerts.texts().last(), kv::closing::kFaltaDadosVale);
    EXPECT_EQ(linhas_pagamento().size(), 1);
}

TEST_P(PagamentoJanelasTest, FormListPicksByShortcutAndRefusesAnUnknownOne)
{
    kv::closing::Tfrmformas janela(kv::closing::formas_pagamento(db()), alerts);
    open(janela);
    auto* grade = child<QTableWidget>(janela, "dbgridformas");
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->item(1, 2)->text(), "Ct.Receber");
    grade->setCurrentCell(2, 1);
    key(Qt::Key_X);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kSemAtalho});
    EXPECT_EQ(grade->currentRow(), 2);
    EXPECT_TRUE(janela.isVisible());
    key(Qt::Key_C);
    EXPECT_EQ(janela.escolhida(), "CREDIARIO");

    kv::closing::Tfrmformas cancelada(kv::closing::formas_pagamento(db()), alerts);
    open(cancelada);
    key(Qt::Key_Escape);
    EXPECT_TRUE(cancelada.escolhida().isEmpty());
}

TEST_P(PagamentoJanelasTest, PlanListGivesTheCodeOrNothing)
{
    plano(3, 4, 10);
    plano(6, 2, 15);
    kv::closing::Tfrmdesdobra janela(kv::closing::ler_planos(db()));
    open(janela);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(janela.escolhido(), 6);
    kv::closing::Tfrmdesdobra cancelada(kv::closing::ler_planos(db()));
    open(cancelada);
    key(Qt::Key_Escape);
    EXPECT_FALSE(cancelada.escolhido());
}

TEST_P(PagamentoJanelasTest, ChequeTypedWithTheLateBoxIsBookedTheDayBefore)
{
    kv::closing::Tfrmcheque janela(*ctx, 12);
    open(janela);
    type("52998224725");
    key(Qt::Key_Return);
    type("1234");
    key(Qt::Key_Return);
    type("jose emitente");
    key(Qt::Key_F2);
    EXPECT_TRUE(child<QCheckBox>(janela, "cbretardo")->isChecked());
    janela.accept();  // no value yet
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kFaltaDadosCheque});
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtvalor"));
    type("150");
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Return);  // on through due date, bank code and bank; Enter on the form "CHEQUE" saves
    EXPECT_EQ(count(db(), "select count(*) from cheque where codigo=12 and nome='JOSE EMITENTE' and valor=150 and "
                          "ie='1234'"),
              1);
    EXPECT_EQ(count(db(), "select count(*) from ficha where codigo=12 and data='2026-03-19' and credito=150"), 1);
    EXPECT_EQ(count(db(), "select count(*) from pdv1 where numero=3 and status=7 and forma='CHEQUE' and entrada=150"),
              1);
    // Ready for the next one; the issuer is known now.
    EXPECT_EQ(child(janela, "edtvalor")->text(), "0,00");
    EXPECT_EQ(QApplication::focusWidget(), child(janela, "edtcnpj"));
    type("52998224725");
    key(Qt::Key_Return);
    EXPECT_EQ(child(janela, "edtnome")->text(), "JOSE EMITENTE");
    EXPECT_EQ(child<QTableWidget>(janela, "dbgridcheques")->rowCount(), 1);
}

TEST_P(PagamentoJanelasTest, DownPaymentOfAFourPartPlanAndItsThreeInstalments)
{
    plano(3, 4, 10);  // day 10, from this month: today is the 20th, so from next month
    kv::closing::Tfrmentrada janela(*ctx, *kv::closing::plano_da_entrada(db(), 3), 400);
    ASSERT_TRUE(janela.gerar_parcelas_entrada());
    open(janela);
    EXPECT_EQ(child(janela, "edtentrada")->text(), "100,00");
    auto* grade = child<QTableWidget>(janela, "dbgridparcelas");
    ASSERT_EQ(grade->rowCount(), 4);
    EXPECT_EQ(grade->item(0, 1)->text(), "20/03/2026");
    EXPECT_EQ(grade->item(0, 2)->text(), "DINHEIRO");
    EXPECT_EQ(grade->item(1, 1)->text(), "10/04/2026");
    EXPECT_EQ(grade->item(3, 1)->text(), "10/06/2026");

    // A letter picks the entry's form by its shortcut.
    key(Qt::Key_C);
    EXPECT_EQ(child<QListWidget>(janela, "lbformas")->currentItem()->text(), "C - CREDIARIO");
    retype(child(janela, "edtentrada"), "130");
    key(Qt::Key_Return);
    EXPECT_EQ(grade->item(1, 0)->text(), "90,00");
    EXPECT_EQ(child(janela, "edttotal")->text(), "400,00");
    key(Qt::Key_Return);  // Enter on the date confirms
    ASSERT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(*janela.encargos(), 0);
    EXPECT_EQ(linhas_pagamento(), (QStringList{"20/03/2026 130 CREDIARIO 1", "10/04/2026 90 CREDIARIO 1",
                                              "10/05/2026 90 CREDIARIO 1", "10/06/2026 90 CREDIARIO 1"}));
}

// The down payment's line is written as it stands: a form that must be
// charged through an interface, or a voucher without its document, would
// make the closing fail.
TEST_P(PagamentoJanelasTest, DownPaymentOffersOnlyTheFormsItCanTake)
{
    insertRow(db(), "formas", {{"descricao", "TEF"}, {"evento", 2}, {"atalho", "T"}});
    insertRow(db(), "formas", {{"descricao", "PIX"}, {"evento", 9}, {"atalho", "P"}});
    insertRow(db(), "formas", {{"descricao", "CARTAO DIGITADO"}, {"evento", 4}});
    insertRow(db(), "formas", {{"descricao", "PAYER"}, {"evento", 8}});
    insertRow(db(), "formas", {{"descricao", "TROCA"}, {"evento", 99}});
    insertRow(db(), "formas", {{"descricao", "SEM ACAO"}, {"evento", 6}, {"atalho", "S"}});
    plano(3, 2, 10);
    kv::closing::Tfrmentrada janela(*ctx, *kv::closing::plano_da_entrada(db(), 3), 200);
    ASSERT_TRUE(janela.gerar_parcelas_entrada());
    open(janela);
    auto* formas = child<QListWidget>(janela, "lbformas");
    QStringList oferecidas;
    for (int i = 0; i < formas->count(); ++i)
        oferecidas << formas->item(i)->text();
    EXPECT_EQ(oferecidas, (QStringList{"D - DINHEIRO", "C - CREDIARIO", "S - SEM ACAO"}));

    key(Qt::Key_S);
    key(Qt::Key_P);  // PIX's shortcut: said, and the choice stays
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kFormaRecusadaNaEntrada});
    EXPECT_EQ(formas->currentItem()->text(), "S - SEM ACAO");
    janela.accept();
    EXPECT_EQ(linhas_pagamento().value(0), "20/03/2026 100 SEM ACAO 6");
}

TEST_P(PagamentoJanelasTest, InterestOnTheInstalmentsIsTheChargeGivenBack)
{
    plano(3, 3, 10, 1, true);
    kv::closing::Tfrmentrada janela(*ctx, *kv::closing::plano_da_entrada(db(), 3), 300);
    ASSERT_TRUE(janela.gerar_parcelas_entrada());
    open(janela);
    EXPECT_TRUE(child<QCheckBox>(janela, "cbencargos")->isChecked());
    const double total = kv::core::valor_texto(child(janela, "edttotal")->text());
    EXPECT_GT(total, 300);
    janela.accept();
    EXPECT_NEAR(*janela.encargos(), total - 300, 0.001);

    local().exec("delete from venda1");
    kv::closing::Tfrmentrada semJuro(*ctx, *kv::closing::plano_da_entrada(db(), 3), 300);
    ASSERT_TRUE(semJuro.gerar_parcelas_entrada());
    open(semJuro);
    key(Qt::Key_F2);
    EXPECT_EQ(child(semJuro, "edttotal")->text(), "300,00");
}

TEST_P(PagamentoJanelasTest, RefusedPlansAndEntriesWriteNothing)
{
    plano(3, 4, 10);
    plano(4, 0, 10);  // no instalments
    plano(5, 3, 32);  // the operator gives the first date
    EXPECT_FALSE(kv::closing::Tfrmentrada::lancar(nullptr, *ctx, 400, 4));
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kParcelasInvalidas});

    // Going back from the date window gives up the plan.
    in_the_next_window(Qt::Key_Escape);
    EXPECT_FALSE(kv::closing::Tfrmentrada::lancar(nullptr, *ctx, 400, 5));

    alerts.clear();
    kv::closing::Tfrmentrada janela(*ctx, *kv::closing::plano_da_entrada(db(), 3), 400);
    ASSERT_TRUE(janela.gerar_parcelas_entrada());
    open(janela);
    retype(child(janela, "edtentrada"), "450");
    key(Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kEntradaAcimaDaVenda});
    janela.accept();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(linhas_pagamento().isEmpty());
    EXPECT_EQ(count(local(), "select count(*) from venda2"), 0);
}

TEST_P(PagamentoJanelasTest, TheOperatorsFirstDateSetsTheDayOfEveryInstalment)
{
    plano(5, 3, 32);
    in_the_next_window(Qt::Key_Return);  // "Vencimento da venda" proposes today
    kv::closing::Tfrmentrada janela(*ctx, *kv::closing::plano_da_entrada(db(), 5), 300);
    ASSERT_TRUE(janela.gerar_parcelas_entrada());
    open(janela);
    auto* grade = child<QTableWidget>(janela, "dbgridparcelas");
    EXPECT_EQ(grade->item(1, 1)->text(), "20/03/2026");
    EXPECT_EQ(grade->item(2, 1)->text(), "20/04/2026");

    // F3 moves them; Esc in its date window keeps them.
    in_the_next_window([](QWidget* datas) {
        auto* data = datas->findChild<QLineEdit*>("edtdata");
        data->setText("31/01/2027");
        QTest::keyClick(data, Qt::Key_Return);
    });
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(grade->item(1, 1)->text(), "31/01/2027");
    EXPECT_EQ(grade->item(2, 1)->text(), "28/02/2027");
    in_the_next_window(Qt::Key_Escape);
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(grade->item(1, 1)->text(), "31/01/2027");
}

INSTANTIATE_TEST_SUITE_P(Local, PagamentoJanelasTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
