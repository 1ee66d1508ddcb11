/*
 * Covers the convenio screens: the customer's ledger window with its totals, payment keys,
 * deletion, summary, printing and new entries. It also covers the convenio receipt and the export
 * of the debtors list. convenio() builds a ContextoConvenio on first use over the fixture's
 * context, with a recording printer and a PDF page output in the test folder. Its pagamento hook
 * records each request instead of opening the payment screen.
 */
#include "customers/exclusao_lancamento.h"
#include "customers/screens/frmconvenio.h"
#include "customers/screens/frmdev.h"
#include "customers/screens/frmedtitem.h"
#include "customers/screens/frmreciboconvenio.h"
#include "documents/saida_pagina_pdf.h"
#include "platform/recording_text_printer.h"

#include "support/ensure_application.h"
#include "support/quando_abrir.h"
#include "tests/customers/conta_convenio_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace kv::customers;

class FichaFinanceiraTest : public kv::test::ContaConvenioTest {
protected:
    // Makes sure a Qt application exists before any widget is built.
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    ContextoConvenio& convenio()
    {
        if (!convenio_) {
            // Built once per case; the hooks set right after it are shared by every later call.
            convenio_.emplace(ContextoConvenio{ctx(), local(), dir().path(), 6, impressora_, paginas_});
            convenio_->pagamento = [this](QWidget*, const kv::sale::ArgumentosPagamento& a) {
                pagamentos_.push_back(a);
                return true;
            };
            convenio_->tipoImpressao = [](QWidget*) { return 0; };
        }
        return *convenio_;
    }

    static QString texto(QWidget* janela, const char* nome)
    {
        // A value may sit in a label or in an edit; the label is tried first.
        if (auto* l = janela->findChild<QLabel*>(nome))
            return l->text();
        return janela->findChild<QLineEdit*>(nome)->text();
    }
    static int linhas(QWidget* janela) { return janela->findChild<QTableWidget*>("dbgridconvenio")->rowCount(); }
    // The command panel counts as shown when it is not hidden, whether or not the window is
    // visible.
    static bool comandos(QWidget* janela) { return !janela->findChild<QWidget*>("pncomandos")->isHidden(); }

    kv::platform::RecordingTextPrinter impressora_;
    kv::documents::SaidaPaginaPdf paginas_{dir().path()};
    std::optional<ContextoConvenio> convenio_;
    std::vector<kv::sale::ArgumentosPagamento> pagamentos_;
};

TEST_P(FichaFinanceiraTest, OpensOnTheCustomerWithTheTotalsAndItsCommands)
{
    Tfrmconvenio janela(convenio(), 2);
    EXPECT_EQ(texto(&janela, "lbnomecliente"), "JOAO DA SILVA");
    // Customer 2 opens with 100 bought, 30 paid and 70 net over three rows, for the period from
    // 01/01/1800 to the clock's today.
    EXPECT_EQ(texto(&janela, "lbcompras"), "100,00");
    EXPECT_EQ(texto(&janela, "lbpagamentos"), "30,00");
    EXPECT_EQ(texto(&janela, "lbliquido"), "70,00");
    EXPECT_EQ(linhas(&janela), 3);
    EXPECT_TRUE(comandos(&janela));
    EXPECT_EQ(texto(&janela, "edtinicio"), "01/01/1800");
    EXPECT_EQ(texto(&janela, "edtfim"), "10/03/2026");

    // An identifier typed closes the table; Enter there applies it, as typed.
    janela.show();
    auto* edtid = janela.findChild<QLineEdit*>("edtid");
    edtid->setFocus();
    // Typing an identifier empties the grid and hides the commands until Enter. X% matches nothing
    // literally, so the net becomes 0,00.
    QTest::keyClicks(edtid, "X%");
    EXPECT_EQ(linhas(&janela), 0);
    EXPECT_FALSE(comandos(&janela));
    QTest::keyClick(edtid, Qt::Key_Return);
    EXPECT_EQ(texto(&janela, "lbliquido"), "0,00");
    EXPECT_TRUE(comandos(&janela));

    // A code nobody has.
    auto* edtcliente = janela.findChild<QLineEdit*>("edtcliente");
    edtcliente->setFocus();
    edtcliente->setText("99");
    // An unknown code alerts and clears the field.
    QTest::keyClick(edtcliente, Qt::Key_Return);
    EXPECT_EQ(alerts.texts().last(), kClienteNaoEncontrado);
    EXPECT_TRUE(edtcliente->text().isEmpty());
}

TEST_P(FichaFinanceiraTest, SettlingAndPartialPaymentsOpenThePaymentScreen)
{
    Tfrmconvenio janela(convenio(), 2);
    janela.show();
    QTest::keyClick(&janela, Qt::Key_F8);
    supervisor_autoriza();
    QTest::keyClick(&janela, Qt::Key_F6);
    // Each payment key needs a supervisor. After F8, F6 is refused.
    EXPECT_EQ(alerts.texts().last(), kSelecaoNaoPermitePagamento);
    EXPECT_TRUE(pagamentos_.empty());

    QTest::keyClick(&janela, Qt::Key_F7);
    supervisor_autoriza();
    QTest::keyClick(&janela, Qt::Key_F6);
    // After F7, F6 sends operation 1 for the 70 net, settling the whole period up to today.
    ASSERT_EQ(pagamentos_.size(), 1u);
    EXPECT_EQ(pagamentos_[0].tipo_operacao, 1);
    EXPECT_DOUBLE_EQ(pagamentos_[0].valor_operacao, 70);
    EXPECT_EQ(pagamentos_[0].alvo.cliente_convenio, 2);
    EXPECT_EQ(pagamentos_[0].alvo.data_lancamento_convenio, QDate(2026, 3, 10));
    EXPECT_EQ(pagamentos_[0].alvo.quitar_convenio_de, QDate(1800, 1, 1));
    EXPECT_EQ(pagamentos_[0].alvo.quitar_convenio_ate, QDate(2026, 3, 10));

    supervisor_autoriza();
    // F10 sends operation 2 dated today, with no end date for a settlement.
    QTest::keyClick(&janela, Qt::Key_F10);
    ASSERT_EQ(pagamentos_.size(), 2u);
    EXPECT_EQ(pagamentos_[1].tipo_operacao, 2);
    EXPECT_EQ(pagamentos_[1].alvo.data_lancamento_convenio, QDate(2026, 3, 10));
    EXPECT_FALSE(pagamentos_[1].alvo.quitar_convenio_ate.isValid());

    // Without authorisation, F6 alerts and nothing is sent.
    ninguem_autoriza();
    QTest::keyClick(&janela, Qt::Key_F6);
    EXPECT_EQ(alerts.texts().last(), kNaoAutorizadoOperacao);
    EXPECT_EQ(pagamentos_.size(), 2u);
}

TEST_P(FichaFinanceiraTest, DeletingSummarisingAndPrintingFromTheScreen)
{
    Tfrmconvenio janela(convenio(), 2);
    janela.show();
    auto* grade = janela.findChild<QTableWidget*>("dbgridconvenio");
    grade->setFocus();
    grade->setCurrentCell(0, 0);
    supervisor_autoriza();
    alerts.answer({true});
    // Delete on the first row asks first; after a yes the row goes and the net drops from 70 to
    // 20.
    QTest::keyClick(grade, Qt::Key_Delete);
    EXPECT_EQ(alerts.texts().last(), kPerguntaExcluirVenda);
    EXPECT_EQ(linhas(&janela), 2);
    EXPECT_EQ(texto(&janela, "lbliquido"), "20,00");

    alerts.answer({true});
    // Summarising folds the rows into one SALDO ANTERIOR line and keeps the net.
    janela.btresumirClick();
    EXPECT_EQ(linhas(&janela), 1);
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_EQ(grade->item(0, 3)->text(), "SALDO ANTERIOR");
    EXPECT_EQ(texto(&janela, "lbliquido"), "20,00");

    // F5 prints one job, which holds the summary header and the net line once each.
    QTest::keyClick(&janela, Qt::Key_F5);
    ASSERT_EQ(impressora_.trabalhos().size(), 1);
    const QStringList impresso = impressora_.trabalhos()[0].linhas;
    EXPECT_EQ(impresso.filter("Resumo de CONVENIO - De 01/01/1800").size(), 1);
    EXPECT_EQ(impresso.filter("   Liquido a pagar    -> 20,00").size(), 1);
}

TEST_P(FichaFinanceiraTest, ANewEntryThroughTheEditorNeedsItsDocument)
{
    Tfrmconvenio janela(convenio(), 2);
    janela.show();
    kv::test::quando_abrir("frmedtitem", [](QWidget* w) {
        w->findChild<QLineEdit*>("edtdescricao")->setText("AJUSTE");
        w->findChild<QLineEdit*>("edtdebito")->setText("15,00");
        QTest::keyClick(w, Qt::Key_F8);
        QTest::keyClick(w, Qt::Key_Return);
        w->findChild<QLineEdit*>("edtdocumento")->setText("A1");
        QTest::keyClick(w, Qt::Key_Return);
    });
    // In the editor, the first Return comes before any document is set and raises
    // kInformeDocumento. Filling A1 and pressing Return again saves the 15,00 as an adjustment,
    // raising the net to 85,00 with a fourth row.
    QTest::keyClick(&janela, Qt::Key_Insert);
    EXPECT_EQ(alerts.texts(), QStringList{kInformeDocumento});
    EXPECT_EQ(texto(&janela, "lbajustes"), "15,00");
    EXPECT_EQ(texto(&janela, "lbliquido"), "85,00");
    EXPECT_EQ(linhas(&janela), 4);
}

TEST_P(FichaFinanceiraTest, TheReceiptOnTheReceiptPrinter)
{
    ContextoRecibo recibo{db(), local(), alerts, clock, dir().path(), impressora_, paginas_};
    kv::test::quando_abrir("frmreciboconvenio", [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_2);
        QTest::keyClick(w, Qt::Key_1);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    kv::documents::ReciboConvenio quitacao;
    quitacao.codigo_cliente = 2;
    quitacao.nome_cliente = QStringLiteral("JOAO DA SILVA");
    quitacao.quitacao = true;
    quitacao.pagamentos = {{"DINHEIRO", 50}, {"PIX", 20}};
    quitacao.valor = 70;
    quitacao.emitido_em = clock.now();
    // The receipt goes to the printer with one line per payment and the total, and one page file
    // is produced as well.
    Tfrmreciboconvenio::emitir_recibo_convenio(nullptr, recibo, quitacao);
    ASSERT_EQ(impressora_.trabalhos().size(), 1);
    const QStringList l = impressora_.trabalhos()[0].linhas;
    EXPECT_EQ(l.filter("R E C I B O   D E   Q U I T A C A O").size(), 1);
    EXPECT_EQ(l.filter("2 - JOAO DA SILVA").size(), 1);
    EXPECT_EQ(l.filter(" DINHEIRO                      50,00").size(), 1);
    EXPECT_EQ(l.filter("             Total R$          70,00").size(), 1);
    EXPECT_EQ(paginas_.arquivos().size(), 1);
}

TEST_P(FichaFinanceiraTest, TheDebtorsListExportsItsGridAsShown)
{
    QStringList titulos;
    QList<QStringList> exportadas;
    convenio().exportarCsv = [&](QWidget*, const QStringList& t, const QList<QStringList>& l) {
        titulos = t;
        exportadas = l;
    };
    Tfrmdev janela(convenio());
    // Clicking export hands the hook the ten headings and the grid's rows with the text they show.
    janela.findChild<QPushButton*>("btexportar")->click();
    ASSERT_EQ(titulos.size(), 10);
    EXPECT_EQ(titulos.first(), "Código");
    const auto* grade = janela.findChild<QTableWidget*>("dbgriddevedores");
    ASSERT_EQ(exportadas.size(), grade->rowCount());
    ASSERT_FALSE(exportadas.isEmpty());
    EXPECT_EQ(exportadas[0][1], grade->item(0, 1)->text());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FichaFinanceiraTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
