/*
 * Tests the supply and withdrawal screen Tfrmsuprimento and the closed-shifts screen Tfrmturnos,
 * on SQLite only. The fixture seeds two payment forms with shortcuts and an open shift 1. Helpers
 * activate windows so focus moves as it does for a real keyboard, answer the form search from a
 * queue, and build the print callbacks from the fixture's members.
 */
#include "cash/screens/frmsuprimento.h"
#include "cash/screens/frmturnos.h"

#include "platform/recording_text_printer.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include "support/ensure_application.h"
#include "tests/cash/cash_database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

// The screens on SQLite, with ANA logged in and shift 1 open.
class CashScreensTest : public kv::test::CashTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        CashTest::SetUp();
        db().exec("insert into formas (descricao,evento,atalho) values ('DINHEIRO',0,'D'),('CHEQUE',2,'c')");
        db().exec("insert into pdv (codigo,terminal,dti,hi,abriu,fechou) values "
                  "(7,'CAIXA01','2026-03-14','08:00:00',true,false)");
        ASSERT_TRUE(login("ANA", "a1"));
    }

    template <typename T>
    T* child(QWidget& window, const char* name)
    {
        return window.findChild<T*>(QLatin1String(name));
    }

    // Shown and active, so that focus moves as at the counter.
    static void open(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // Key events sent with QTest only move focus as expected in an active window, so the test
        // stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void type(QWidget* widget, const QString& text)
    {
        QTest::keyClicks(widget, text);
    }

    // The payment-form search: answers the next of `formas`, counting calls.
    kv::cash::Tfrmsuprimento::BuscaForma busca()
    {
        // Each call consumes the next entry of formas and increments buscas; once the list runs
        // out it returns an empty string.
        return [this](QWidget*) { return buscas < formas.size() ? formas[buscas++] : QString(); };
    }

    // The summaries' text print on the receipt printer "RECIBOS"; the page
    // print and the choice are recorded when a case sets them.
    kv::cash::ImpressaoResumo impressao(kv::platform::TextPrinter& impressora)
    {
        // The printer is captured by reference and must outlive the returned callbacks. pagina and
        // escolha are copied when this is called, so setting them afterwards does not affect an
        // object already built.
        kv::cash::ImpressaoResumo i;
        i.imprimir80 = [&impressora](const QStringList& linhas) { impressora.imprimir_linhas("RECIBOS", linhas); };
        i.imprimir_pagina = pagina;
        i.escolher_tipo = escolha;
        return i;
    }

    kv::platform::RecordingTextPrinter printer;
    std::function<void(const kv::cash::ResumoTurno&, double)> pagina;
    std::function<kv::cash::TipoImpressao()> escolha;
    QStringList formas;
    qsizetype buscas = 0;
};

TEST_P(CashScreensTest, SupplyTypedFieldByFieldWithAFormShortcut)
{
    // The movement service and the screen share the fixture's database, operator and alerts. Both
    // target shift 1 with DINHEIRO as the default form.
    kv::cash::MovimentosCaixa movimentos({db(), clock, host, alerts, log, operador(), printer}, 1, "DINHEIRO", {});
    kv::cash::Tfrmsuprimento janela(movimentos, db(), operador(), alerts, 1, "DINHEIRO", busca());
    open(janela);
    auto* valor = child<QLineEdit>(janela, "edtvalor");
    EXPECT_EQ(valor->text(), "0,00");
    EXPECT_EQ(child<QLineEdit>(janela, "edtforma")->text(), "DINHEIRO");
    EXPECT_EQ(child<QLineEdit>(janela, "edtoperador")->text(), "7 ANA");
    EXPECT_EQ(child<QLineEdit>(janela, "edtautorizado")->text(), "7 ANA");

    valor->selectAll();
    type(valor, "12.5x");
    // The dot is turned into a decimal comma and the letter is rejected as it is typed.
    EXPECT_EQ(valor->text(), "12,5");
    QTest::keyClick(valor, Qt::Key_Return);
    auto* forma = child<QLineEdit>(janela, "edtforma");
    auto* descricao = child<QLineEdit>(janela, "edtdescricao");
    // Enter on an empty form opens the search; going back there stays.
    forma->clear();
    // The first search returns nothing, so focus stays on the form field. The second returns
    // DINHEIRO, fills the field and moves focus on to the description.
    formas = {QString(), "DINHEIRO"};
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(QApplication::focusWidget(), forma);
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(buscas, 2);
    EXPECT_EQ(forma->text(), "DINHEIRO");
    EXPECT_EQ(QApplication::focusWidget(), descricao);
    // On a filled form Enter only moves on.
    forma->setFocus();
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(buscas, 2);
    forma->clear();
    // The CHEQUE shortcut is stored as "c", so the match ignores case.
    QTest::keyClick(forma, Qt::Key_C);  // shortcut of CHEQUE, stored lower case
    EXPECT_EQ(forma->text(), "CHEQUE");
    type(descricao, "troco inicial");
    // The description is stored in upper case as it is typed.
    EXPECT_EQ(descricao->text(), "TROCO INICIAL");
    QTest::keyClick(descricao, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), forma);

    // The single question raised by OK is answered no. The movement is still written and the
    // dialog accepted.
    alerts.answer({false});
    janela.btokClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    // On OK the value is reformatted with two decimals. The cash book row is prefixed with the
    // movement's kind.
    EXPECT_EQ(valor->text(), "12,50");
    EXPECT_EQ(count("select count(*) from caixa where forma='CHEQUE' and saida=12.5 and "
                    "descricao='SUPRIMENTO - TROCO INICIAL'"),
              1);
}

TEST_P(CashScreensTest, RefusedExpenseKeepsTheScreenOpenAndEscCloses)
{
    kv::cash::MovimentosCaixa movimentos({db(), clock, host, alerts, log, operador(), printer}, 1, "DINHEIRO", {});
    kv::cash::Tfrmsuprimento janela(movimentos, db(), operador(), alerts, 1, "DINHEIRO", busca());
    open(janela);
    janela.btdespesaClick();
    // The expense is refused because required data is missing; the window stays open and nothing
    // is written.
    EXPECT_EQ(alerts.texts(), QStringList{"Falta dados para efetivar o lançamento !"});
    EXPECT_TRUE(janela.isVisible());
    // Esc in a field rejects the dialog.
    QTest::keyClick(child<QLineEdit>(janela, "edtvalor"), Qt::Key_Escape);
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_EQ(count("select count(*) from pdv1"), 0);
}

TEST_P(CashScreensTest, AWrittenMovementClosesTheScreenWhateverItsProofMeets)
{
    // A screen left open after the commit would write the same movement
    // again at the next press.
    const std::function<void()> falhas[] = {
        [&] { printer.falhar(QString("Impressora desligada")); },
        [&] { db().exec("drop table funcion"); },
    };
    // Each pass opens a new screen and breaks one step before the withdrawal: the printer, or the
    // table read after the commit. In both cases the movement stays written and the screen closes,
    // so two withdrawal rows remain in total.
    for (const auto& falhar : falhas) {
        kv::cash::MovimentosCaixa movimentos({db(), clock, host, alerts, log, operador(), printer}, 1, "DINHEIRO", {});
        kv::cash::Tfrmsuprimento janela(movimentos, db(), operador(), alerts, 1, "DINHEIRO", busca());
        open(janela);
        falhar();
        child<QLineEdit>(janela, "edtvalor")->setText("30,00");
        // The first answer is yes and the second no. Only two questions are queued for each pass.
        alerts.answer({true, false});
        janela.btsangriaClick();
        EXPECT_EQ(janela.result(), QDialog::Accepted);
        EXPECT_FALSE(janela.isVisible());
    }
    EXPECT_EQ(count("select count(*) from pdv1 where status=21"), 2);
}

TEST_P(CashScreensTest, ClosedShiftsOfTheMonthFilteredByKeysAndSummarised)
{
    // Shift 1 is closed with a stored balance of 20. Shift 2 closes in March, while shift 3 closes
    // in February and falls outside the default month.
    db().exec("update pdv set dtf='2026-03-14',hf='18:00:00',fechou=true,saldo=20 where numero=1");
    db().exec("insert into pdv (codigo,terminal,dti,dtf,fechou) values (8,'CAIXA02','2026-03-15','2026-03-15',true),"
              "(8,'CAIXA02','2026-02-10','2026-02-10',true)");
    // A supply of 50 and a reversal of 30; the reversal counts as an exit of the summary.
    db().exec("insert into pdv1 (numero,data,hora,forma,entrada,saida,status,operador) values "
              "(1,'2026-03-14','09:00:00','DINHEIRO',50,0,5,7),(1,'2026-03-14','10:00:00','DINHEIRO',0,30,99,7)");
    kv::cash::Tfrmturnos janela(db(), clock, alerts, impressao(printer));
    open(janela);
    auto* grid = child<QTableWidget>(janela, "gridturnos");
    ASSERT_EQ(grid->rowCount(), 2);
    // The default period runs from the first to the last day of the clock's month.
    EXPECT_EQ(child<QLineEdit>(janela, "edtdtinicial")->text(), "01/03/2026");
    EXPECT_EQ(child<QLineEdit>(janela, "edtdtfinal")->text(), "31/03/2026");

    // F10 to the filters, Enter through them, an unknown operator, then ours.
    QTest::keyClick(grid, Qt::Key_F10);
    auto* operador = child<QLineEdit>(janela, "edtoperador");
    // Two Enters step through the date fields and land on the operator field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), operador);
    type(operador, "55");
    QTest::keyClick(operador, Qt::Key_Return);
    // An unknown operator code raises an alert and leaves the field for another try.
    EXPECT_EQ(alerts.texts(), QStringList{"O atendente solicitado não foi encontrado !"});
    operador->clear();
    type(operador, "7");
    QTest::keyClick(operador, Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(janela, "lbnomeoperador")->text(), "ANA");
    // Leaving the filters with Up reapplies them, so only ANA's shift 1 remains.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    EXPECT_EQ(grid->item(0, 5)->text(), "20,00");

    // Enter on a shift row opens the summary tab for that shift.
    QTest::keyClick(grid, Qt::Key_Return);
    auto* abas = janela.findChild<QTabWidget*>();
    EXPECT_EQ(abas->currentIndex(), 1);
    auto* formas = child<QTableWidget>(janela, "gridformas");
    ASSERT_EQ(formas->rowCount(), 1);
    // The single form row nets 50 - 30 = 20, which also appears as the other operations.
    EXPECT_EQ(formas->item(0, 1)->text(), "20,00");
    EXPECT_EQ(child<QLabel>(janela, "lbentradas")->text(), "50,00");
    EXPECT_EQ(child<QLabel>(janela, "lbsaidas")->text(), "30,00");
    EXPECT_EQ(child<QLabel>(janela, "lboutras")->text(), "20,00");
    auto* movimentos = child<QTableWidget>(janela, "gridmovimentos");
    EXPECT_EQ(movimentos->item(1, 5)->text(), "ESTORNO/CANCELAMENTO");
    EXPECT_EQ(movimentos->item(1, 0)->background().color(), QColor(Qt::red));

    // F2 ticks the details, F5 prints them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    ASSERT_EQ(printer.trabalhos().size(), 1);
    EXPECT_EQ(printer.trabalhos()[0].impressora, "RECIBOS");
    // With details ticked, the printed summary ends with the other operations line.
    EXPECT_EQ(printer.trabalhos()[0].linhas.last(), "   Outras operacoes R$ ->          20,00");

    // Esc on the summary tab goes back to the list instead of closing the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(abas->currentIndex(), 0);
}

TEST_P(CashScreensTest, SummaryTabWithoutAShiftSaysSo)
{
    kv::cash::Tfrmturnos janela(db(), clock, alerts, impressao(printer));
    open(janela);
    // No shift is closed in this fixture, so the grid is empty and Enter raises an alert instead
    // of switching tabs.
    QTest::keyClick(child<QTableWidget>(janela, "gridturnos"), Qt::Key_Return);
    EXPECT_EQ(alerts.texts(), QStringList{"Não há fechamento para calcular !"});
    EXPECT_EQ(janela.findChild<QTabWidget*>()->currentIndex(), 0);
}

TEST_P(CashScreensTest, ClosedShiftPrintsInTheKindTheOperatorChooses)
{
    db().exec("update pdv set dtf='2026-03-14',hf='18:00:00',fechou=true,saldo=20 where numero=1");
    db().exec("insert into pdv1 (numero,data,hora,forma,entrada,saida,status,operador) values "
              "(1,'2026-03-14','09:00:00','DINHEIRO',50,0,5,7),(1,'2026-03-14','10:00:00','DINHEIRO',0,35,21,7)");
    using kv::cash::TipoImpressao;
    TipoImpressao escolhido = TipoImpressao::Nenhuma;
    int escolhas = 0;
    // The chooser counts its calls and returns whatever escolhido holds at that moment.
    escolha = [&] { ++escolhas; return escolhido; };
    // The page print is not there yet: said so.
    kv::cash::Tfrmturnos semPagina(db(), clock, alerts, impressao(printer));
    escolhido = TipoImpressao::Pagina;
    semPagina.btimprimirClick();
    EXPECT_EQ(alerts.texts(), QStringList{kv::app::kFuncaoIndisponivel});

    double valorTotal = 0;
    pagina = [&](const kv::cash::ResumoTurno& resumo, double total) {
        EXPECT_EQ(resumo.numero, 1);
        valorTotal = total;
    };
    kv::cash::Tfrmturnos janela(db(), clock, alerts, impressao(printer));
    // The chosen kind is still Pagina, so this call reaches the page print, not the text printer.
    janela.btimprimirClick();
    // The stored balance, not the events' 15,00.
    EXPECT_DOUBLE_EQ(valorTotal, 20.0);
    EXPECT_TRUE(printer.trabalhos().isEmpty());
    escolhido = TipoImpressao::Nenhuma;
    janela.btimprimirClick();
    EXPECT_TRUE(printer.trabalhos().isEmpty());
    escolhido = TipoImpressao::Texto80;
    janela.btimprimirClick();
    ASSERT_EQ(printer.trabalhos().size(), 1);
    EXPECT_EQ(printer.trabalhos()[0].linhas[3], "Data.....:14/03/2026  Hora.:09:30:15");
    // Each of the four print clicks asks for the kind once, including the one with no page print.
    EXPECT_EQ(escolhas, 4);
}

// A printer out of paper, as its driver reports it.
class ImpressoraSemPapel final : public kv::platform::TextPrinter {
public:
    // Every print attempt throws, as a driver failure would.
    void imprimir_linhas(const QString&, const QStringList&) override { throw std::runtime_error("sem papel"); }
};

TEST_P(CashScreensTest, ShiftsWindowShowsAnyErrorOfItsStepsAndStaysOpen)
{
    db().exec("update pdv set dtf='2026-03-14',hf='18:00:00',fechou=true where numero=1");
    ImpressoraSemPapel semPapel;
    kv::cash::Tfrmturnos janela(db(), clock, alerts, impressao(semPapel));
    open(janela);
    // Two alerts are raised, and the last one carries the generic error text with the exception's
    // message as its second part.
    child<QPushButton>(janela, "btimprimir")->click();
    ASSERT_EQ(alerts.events().size(), 2);
    EXPECT_EQ(alerts.events().last().text, kv::app::kErroInesperado);
    EXPECT_EQ(alerts.events().last().second, "sem papel");

    // A table out of reach is the engine's refusal, shown the same way.
    alerts.clear();
    // With pdv1 gone, opening the summary fails in the engine. The error is shown, the list tab
    // stays current and the window stays open.
    db().exec("drop table pdv1");
    QTest::keyClick(child<QTableWidget>(janela, "gridturnos"), Qt::Key_Return);
    ASSERT_FALSE(alerts.texts().isEmpty());
    EXPECT_EQ(janela.findChild<QTabWidget*>()->currentIndex(), 0);
    EXPECT_TRUE(janela.isVisible());
}

// Instantiated for SQLite only, unlike the other suites, which run on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, CashScreensTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
