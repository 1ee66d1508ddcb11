/*
 * Tests the Tfrmfiscal utilities menu through a ContextoUtilitarios whose callbacks record each
 * window they open in abertas. Each key press or click is then checked against the names recorded,
 * the alerts raised and the access codes the scripted operator prompt was asked for. Setup adds
 * two employees who both hold access 211, while only code 7 holds 224. The menu's desfecho and its
 * visibility show whether an entry closed it.
 */
#include "app/princ/frmfiscal.h"

#include "ui/funcao_indisponivel.h"

#include "support/ensure_application.h"
#include "support/terminal_test.h"

#include <QPushButton>
#include <QTest>

namespace {

using kv::app::Tfrmfiscal;

// ANA may see the shift summaries (224); BRUNO may not, and no supervisor
// is at hand.
class Utilitarios : public kv::test::TerminalTest {
protected:
    Utilitarios() : TerminalTest(QDateTime(QDate(2026, 3, 14), QTime(9, 30))) {}

    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        TerminalTest::SetUp();
        // Codes 7 and 8 are the employee codes that the acessos rows below refer to.
        db().exec("insert into funcion (codigo,nome,codenome,senha) values (7,'ANA','ANA','a1'),(8,'BRUNO','BRUNO','b2')");
        // 211 is the code the log-in asks for, as the prompt requests checked later show (211
        // first); 224 guards the summary and shift windows and is given only to ANA.
        db().exec("insert into acessos (codigo,acesso) values (7,211),(8,211),(7,224)");
    }

    // Brace order follows ContextoUtilitarios's fields: alerts, operator, PayGo flag, then the
    // summary callback and the shift-list callback. Fields left out, such as gerenciador_nfce,
    // administrativo_tef, convenio and perdas, stay empty.
    kv::app::ContextoUtilitarios contexto(bool paygotef = false)
    {
        return {alerts, operador(), paygotef,
                [this] {
                    abertas << "resumo";
                    // A true return tells the menu that the summary closed the shift, which ends
                    // it with TurnoEncerrado.
                    return fechar_turno;
                },
                [this] { abertas << "turnos"; }};
    }

    QStringList abertas;
    bool fechar_turno = false;
};

TEST_P(Utilitarios, LettersOfEitherCaseOpenTheWindowsThatExistAndTheRestSaySo)
{
    ASSERT_TRUE(login("ANA", "a1"));
    Tfrmfiscal menu(contexto());
    EXPECT_EQ(menu.windowTitle(), "Utilitários diversos");
    // Keys match in either case: lower-case j opens the summary and upper-case N opens the shift
    // list.
    QTest::keyClick(&menu, 'j');
    QTest::keyClick(&menu, 'N');
    EXPECT_EQ(abertas, (QStringList{"resumo", "turnos"}));
    EXPECT_TRUE(alerts.texts().isEmpty());

    // Without an NFC-e manager (a terminal that could not build one) S says so.
    for (char tecla : {'F', 'g', 'L', 'o', 'P', 'q', 'S', '1', 'c', 'E', 't'}) {
        SCOPED_TRACE(tecla);
        alerts.clear();
        QTest::keyClick(&menu, tecla);
        // Each of these keys yields only the unavailable-function alert.
        EXPECT_EQ(alerts.texts(), QStringList{kv::app::kFuncaoIndisponivel});
    }
    for (const char* nome : {"btinventario", "btlistacompras", "btgerenciador", "btpaygo"})
        EXPECT_FALSE(menu.findChild<QPushButton*>(nome)->isEnabled()) << nome;
    EXPECT_TRUE(menu.findChild<QPushButton*>("btresumo")->isEnabled());
    // Still two entries, so none of the keys above reached a callback.
    EXPECT_EQ(abertas.size(), 2);

    kv::app::ContextoUtilitarios comGerenciador = contexto();
    // Once this callback is set, S opens the NFC-e manager instead of alerting.
    comGerenciador.gerenciador_nfce = [this] { abertas << "gerenciador"; };
    Tfrmfiscal menuNfce(std::move(comGerenciador));
    QTest::keyClick(&menuNfce, 's');
    EXPECT_EQ(abertas.last(), "gerenciador");

    // The TEF administration is offered where the terminal has PayGo.
    kv::app::ContextoUtilitarios tef = contexto(true);
    tef.administrativo_tef = [this] { abertas << "tef"; };
    Tfrmfiscal comTef(std::move(tef));
    // This button was disabled in the first menu; the true PayGo flag is what enables it.
    EXPECT_TRUE(comTef.findChild<QPushButton*>("btpaygo")->isEnabled());
    QTest::keyClick(&comTef, 'T');
    EXPECT_EQ(abertas.last(), "tef");

    menu.show();
    // Escape hides a shown menu and leaves no outcome.
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.desfecho(), kv::app::DesfechoUtilitarios::Nada);
}

TEST_P(Utilitarios, SummariesNeedAccess224)
{
    ASSERT_TRUE(login("BRUNO", "b2"));
    Tfrmfiscal menu(contexto());
    // The scripted operator cancels the next supervisor request, so BRUNO's missing 224 refuses
    // the entry.
    prompt().cancela();
    QTest::keyClick(&menu, 'J');
    prompt().cancela();
    menu.findChild<QPushButton*>("btturnos")->click();
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(alerts.texts(), (QStringList{kv::app::kUsuarioNaoAutorizado, kv::app::kUsuarioNaoAutorizado}));
    // 211 comes from the log-in, and each refused entry asks once for 224.
    EXPECT_EQ(prompt().pedidos(), (QList<int>{211, 224, 224})) << "the log-in, then the two entries";

    // A supervisor who has it lets the summary open.
    alerts.clear();
    // The next request is answered with ANA's credentials, and she holds 224.
    prompt().digita("ANA", "a1");
    QTest::keyClick(&menu, 'J');
    EXPECT_EQ(abertas, QStringList{"resumo"});
}

TEST_P(Utilitarios, TheAgreementAccountNeedsAccess170AndClosesTheMenu)
{
    ASSERT_TRUE(login("BRUNO", "b2"));
    kv::app::ContextoUtilitarios comConvenio = contexto();
    comConvenio.convenio = [this] { abertas << "convenio"; };
    Tfrmfiscal menu(std::move(comConvenio));
    prompt().cancela();
    QTest::keyClick(&menu, 'l');
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(alerts.texts(), QStringList{kv::app::kUsuarioNaoAutorizado});
    EXPECT_EQ(prompt().pedidos().last(), 170);

    // No prompt is scripted this time, so the second try must pass on BRUNO's own new right.
    db().exec("insert into acessos (codigo,acesso) values (8,170)");
    QTest::keyClick(&menu, 'L');
    EXPECT_EQ(abertas, QStringList{"convenio"});
    // Opening the agreement account accepts the dialog, which is how it closes the menu.
    EXPECT_EQ(menu.result(), QDialog::Accepted);
}

TEST_P(Utilitarios, AShiftClosedFromTheSummaryClosesTheMenu)
{
    ASSERT_TRUE(login("ANA", "a1"));
    fechar_turno = true;
    Tfrmfiscal menu(contexto());
    menu.show();
    QTest::keyClick(&menu, 'J');
    // The summary callback returned true through fechar_turno, so the menu records the closed
    // shift and hides.
    EXPECT_EQ(menu.desfecho(), kv::app::DesfechoUtilitarios::TurnoEncerrado);
    EXPECT_FALSE(menu.isVisible());
}

TEST_P(Utilitarios, GoodsWrittenOffCloseTheMenuAndARefusalKeepsItOpen)
{
    ASSERT_TRUE(login("ANA", "a1"));
    bool baixadas = false;
    kv::app::ContextoUtilitarios comPerdas = contexto();
    comPerdas.perdas = [&] {
        abertas << "perdas";
        // The return value tells whether goods were written off; false keeps the menu open.
        return baixadas;
    };
    Tfrmfiscal menu(std::move(comPerdas));
    menu.show();
    QTest::keyClick(&menu, 'd');
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.desfecho(), kv::app::DesfechoUtilitarios::Nada);
    baixadas = true;
    QTest::keyClick(&menu, 'D');
    EXPECT_EQ(abertas, (QStringList{"perdas", "perdas"}));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.desfecho(), kv::app::DesfechoUtilitarios::ListaBaixada);
}

// Each TEST_P above runs once for every parameter this macro supplies.
KV_BOTH_ENGINES(Utilitarios);

} // namespace
