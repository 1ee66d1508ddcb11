/*
 * Tests the TEF dialogs: the option menu, the field prompt, the self-closing alert, and the
 * payment screen driven by the scripted TEF simulator from CartaoTest. The nested dialogs the
 * payment screen opens are answered by handlers registered with quando_abrir before the screen is
 * shown. Each case runs under both database engines.
 */
#include "payments/screens/frmalertatef.h"
#include "payments/screens/frmmenutefpaygo.h"
#include "payments/screens/frmobtemcampotefpaygo.h"
#include "payments/screens/frmtefpaygo.h"

#include "payments/cartao_fixture.h"
#include "support/engines.h"
#include "support/ensure_application.h"
#include "support/quando_abrir.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using kv::payments::PerguntaCampo;
using kv::payments::Tfrmtefpaygo;

using kv::test::quando_abrir;

class JanelasTefTest : public kv::test::CartaoTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }
};

TEST_P(JanelasTefTest, AMenuChoosesByEnterOrDigitAndRefusesADigitWithNoOption)
{
    const QStringList opcoes = {"A VISTA", "PARCELADO LOJA", "PARCELADO ADM", "PRE-DATADO", "CREDIARIO"};
    kv::payments::Tfrmmenutefpaygo menu("FINANCIAMENTO", opcoes, alerts);
    EXPECT_EQ(menu.windowTitle(), "Selecione uma opção");
    menu.show();
    // Digits are 1-based, so 7 would be index 6, but only five options exist: it alerts and the
    // menu stays open. Then 3 picks index 2 and closes the menu.
    QTest::keyClick(menu.focusWidget(), Qt::Key_7);
    EXPECT_EQ(alerts.texts(), QStringList{kv::payments::kOpcaoInexistente});
    EXPECT_TRUE(menu.isVisible());
    QTest::keyClick(menu.focusWidget(), Qt::Key_3);
    EXPECT_EQ(menu.escolha(), 2);
    EXPECT_FALSE(menu.isVisible());

    kv::payments::Tfrmmenutefpaygo primeiro("FINANCIAMENTO", opcoes, alerts);
    primeiro.show();
    // Enter with no digit takes the first option, index 0; Esc below yields -1.
    QTest::keyClick(primeiro.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(primeiro.escolha(), 0);

    kv::payments::Tfrmmenutefpaygo cancelado("FINANCIAMENTO", opcoes, alerts);
    cancelado.show();
    QTest::keyClick(cancelado.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancelado.escolha(), -1);
}

TEST_P(JanelasTefTest, AFieldTakesWhatItsKindAllowsAndChecksItsLength)
{
    PerguntaCampo valor;
    valor.pergunta = "VALOR DO SAQUE";
    valor.mascara = "@.@@@,@@";
    // tipo_entrada 2 is a money field: letters are dropped and the digits read as cents, so 1234
    // shows R$ 12,34 and answers 12.34 with a dot.
    valor.tipo_entrada = 2;
    kv::payments::Tfrmobtemcampotefpaygo dinheiro(valor, alerts);
    EXPECT_EQ(dinheiro.windowTitle(), "Forneça a informação");
    EXPECT_EQ(dinheiro.findChild<QLabel*>("lbvalor")->text(), "R$ 0,00");
    QTest::keyClicks(&dinheiro, "1a234");
    EXPECT_EQ(dinheiro.findChild<QLabel*>("lbvalor")->text(), "R$ 12,34");
    QTest::keyClick(&dinheiro, Qt::Key_Return);
    EXPECT_EQ(dinheiro.resposta(), QString("12.34"));

    PerguntaCampo senha;
    senha.pergunta = "CODIGO";
    // tipo_entrada 4 keeps letters and digits upper-cased and drops other signs. So ab-1 keeps
    // three characters, shown as ***. Typing then stops at tamanho_maximo 6, so AB1 plus c2345
    // gives AB1C23.
    senha.tipo_entrada = 4;
    senha.mascarar = true;
    senha.tamanho_minimo = 4;
    senha.tamanho_maximo = 6;
    kv::payments::Tfrmobtemcampotefpaygo codigo(senha, alerts);
    QTest::keyClicks(&codigo, "ab-1");
    EXPECT_EQ(codigo.findChild<QLabel*>("lbvalor")->text(), "***");
    QTest::keyClick(&codigo, Qt::Key_Return);
    // The alert is kTamanhoMinimo followed by the minimum, and the field stays open with no
    // answer.
    EXPECT_EQ(alerts.texts().last(), kv::payments::kTamanhoMinimo + "4");
    EXPECT_FALSE(codigo.resposta());
    QTest::keyClicks(&codigo, "c2345");
    QTest::keyClick(&codigo, Qt::Key_Return);
    EXPECT_EQ(codigo.resposta(), QString("AB1C23"));

    kv::payments::Tfrmobtemcampotefpaygo cancelado(senha, alerts);
    QTest::keyClick(&cancelado, Qt::Key_Escape);
    EXPECT_FALSE(cancelado.resposta());
}

TEST_P(JanelasTefTest, ATimedAlertCountsDownAndClosesItself)
{
    // One second on the counter: the button shows it, and the dialog accepts itself when it runs
    // out.
    kv::payments::Tfrmalertatef alerta("CARTAO REMOVIDO", 1);
    EXPECT_EQ(alerta.findChild<QPushButton*>("btok")->text(), "OK (1)");
    alerta.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alerta.isVisible(); }, 3000));
    EXPECT_EQ(alerta.result(), QDialog::Accepted);
}

TEST_P(JanelasTefTest, ThePaymentScreenAnswersTheDialogueAndOffersARetryAfterARejection)
{
    // The client is initialised first; without this the screen reports it as not initialised, as
    // the last case shows.
    t->sim.inicializar({}, t->modulo);
    kv::sim::tef::RoteiroTef recusa = kv::sim::tef::roteiro_padrao();
    recusa.aprovar = false;
    t->sim.roteirizar(recusa);
    // Two scripts are queued: the first attempt uses the rejecting one and the retry uses the
    // second, approved one.
    t->sim.roteirizar(kv::sim::tef::roteiro_padrao());

    Tfrmtefpaygo tela(t->modulo, db(), Tfrmtefpaygo::Pagamento);
    tela.pagamento_TEF.Forma_Pagamento = "CARTAO";
    tela.pagamento_TEF.Requisicao_valor = 25;
    // Registers answers for the next menu and field prompt: key 2 in the menu and the given digits
    // in the field. It is called again before the retry, so each attempt gets its own handlers.
    const auto dialogo = [](const char* digitos) {
        quando_abrir("frmmenutefpaygo", [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_2); });
        quando_abrir("frmobtemcampotefpaygo", [digitos](QWidget* w) {
            QTest::keyClicks(w, digitos);
            QTest::keyClick(w, Qt::Key_Return);
        });
    };
    dialogo("1111");
    tela.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tela.findChild<QPushButton*>("bttentar")->isVisible(); }, 5000));
    EXPECT_EQ(tela.windowTitle(), "TEF - Comunicando");
    EXPECT_EQ(tela.findChild<QLabel*>("pnvalor")->text(), "R$ 25,00");
    EXPECT_EQ(alerts.texts().last(), "TRANSACAO NEGADA");
    EXPECT_EQ(tela.pagamento_TEF.Retorno_TEF.statusTransaction, "REJECTED");

    dialogo("2222");
    QTest::keyClick(&tela, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tela.isVisible(); }, 5000));
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(tela.pagamento_TEF.Retorno_TEF.statusTransaction, "APPROVED");
    EXPECT_EQ(tela.pagamento_TEF.Retorno_TEF.flag, "VISA");
    // Key 2 picks index 1 in the menu, which the simulator logs as "menu 1", once per attempt.
    EXPECT_EQ(t->sim.chamadas().filter("menu 1").size(), 2);
}

TEST_P(JanelasTefTest, WithoutTheClientThePaymentScreenSaysWhyAndEscapeLeaves)
{
    Tfrmtefpaygo tela(t->modulo, db(), Tfrmtefpaygo::Pagamento);
    tela.pagamento_TEF.Forma_Pagamento = "CARTAO";
    tela.pagamento_TEF.Requisicao_valor = 25;
    tela.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tela.findChild<QPushButton*>("bttentar")->isVisible(); }, 3000));
    EXPECT_TRUE(alerts.texts().last().contains("não inicializado"));
    // Unlike the pending gateway case, Esc closes at once here, and the rejection stays as the
    // result.
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.pagamento_TEF.Retorno_TEF.statusTransaction, "REJECTED");
}

KV_BOTH_ENGINES(JanelasTefTest);

} // namespace
