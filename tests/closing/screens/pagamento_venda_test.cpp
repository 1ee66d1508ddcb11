/*
 * Tests the payment screen by real key presses and checks what the closing transaction writes.
 * Each case fills the working sale through the fixture's loja() and then calls pagar. pagar queues
 * a zero-delay timer and opens the modal screen; the timer fires inside that screen's event loop,
 * plays the keys and presses F12. When a case asks for it, a second timer then works the
 * sale-finished window. Afterwards each case reads the cupom, cupom2, cr, cp and pdv1 tables and
 * the terminal's working tables.
 */
#include "closing/screens/frmfimvenda.h"
#include "closing/screens/terminal_do_pagamento.h"

#include "platform/scripted_alerts.h"
#include "platform/text_printer.h"

#include "support/ensure_application.h"
#include "support/scripted_operators.h"
#include "tests/closing/closing_fixture.h"
#include "tests/documents/documentos_gravados.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// F5 of the sale screen on a shop: the payment screen with its real windows,
// typed by keys, and the sale recorded by the closing transaction.
class PagamentoVenda : public kv::test::ClosingTest {
protected:
    // Makes sure a QApplication exists for the whole suite, since every case opens real widgets.
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        ClosingTest::SetUp();
        // Adds the tables named here to the shop database; desdobra must exist before its row is
        // inserted below.
        kv::test::create_tables(db(), {"funcion", "acessos", "desdobra", "servicos"});
        // The shortcut letters are what the cases type after an amount, so "100d" pays 100 in
        // DINHEIRO and "100r" in CREDIARIO.
        db().exec("insert into formas (descricao,evento,atalho) values ('DINHEIRO',0,'D'),('CREDIARIO',1,'R')");
        // Plan 1, which the instalment case types, splits a CREDIARIO payment into 3 parts, 30
        // days apart, with the first due 30 days out.
        db().exec("insert into desdobra (codigo,descricao,parcelas,periodo,partida,forma,tipo) values "
                  "(1,'30/60/90',3,30,30,'CREDIARIO',0)");
        // The interest rate behind the charges in the instalment case.
        db().exec("update sistema set juro=3");
        // These are emplaced here rather than at construction because they need db(), which is
        // ready only after the base SetUp; the session comes from the scripted operators.
        operadores_.emplace(db(), alerts);
        sessao_.emplace(operadores_->session(false));
    }

    // Plays the keys on the payment screen once it shows, then F12; with
    // `documentos`, `fim` works the sale-finished window that follows.
    bool pagar(double valor, const std::function<void(QWidget* tela)>& teclas,
               kv::documents::DocumentosDaVenda* documentos = nullptr,
               const std::function<void(kv::closing::Tfrmfimvenda& fim)>& fim = {})
    {
        // A zero-delay timer fires only once an event loop runs. Here that loop is the payment
        // screen's modal loop, opened by kv::closing::pagar below, so the keys reach a screen that
        // is already showing.
        QTimer::singleShot(0, [teclas, fim] {
            QWidget* tela = QApplication::activeModalWidget();
            // An ASSERT inside a lambda leaves only the lambda, but gtest still records the
            // failure for the case.
            ASSERT_NE(tela, nullptr);
            teclas(tela);
            if (fim) {
                // This timer is queued before F12, so it is already waiting when F12 opens the
                // sale-finished window and its own modal loop.
                QTimer::singleShot(0, [fim] {
                    // Its own first steps run before the operator's keys.
                    QApplication::processEvents();
                    auto* janela = qobject_cast<kv::closing::Tfrmfimvenda*>(QApplication::activeModalWidget());
                    ASSERT_NE(janela, nullptr);
                    fim(*janela);
                    // Rejecting a finished window that is still open keeps the case from waiting
                    // forever on that window's loop.
                    if (janela->isVisible())
                        janela->reject();
                });
            }
            QTest::keyClick(tela->findChild<QLineEdit*>("edtpgto"), Qt::Key_F12);
            // If the screen is still the active modal after F12, rejecting it lets pagar return
            // instead of waiting forever.
            if (QApplication::activeModalWidget() == tela)
                QMetaObject::invokeMethod(tela, "reject");
        });
        kv::closing::TerminalDoPagamento terminal{loja().local(), db(), loja().venda(), *sessao_, alerts, clock,
                                                  host,           log,   loja().pasta(), loja().turno(),
                                                  {},             {},    {},             {}};
        // Cases that pass no recorder leave this null.
        terminal.documentos = documentos;
        kv::sale::ArgumentosPagamento args;
        args.valor_operacao = valor;
        return kv::closing::pagar(nullptr, terminal, args);
    }

    // Selecting first makes the typed text replace what the field holds instead of being appended
    // to it.
    static void digita(QWidget* tela, const char* campo, const QString& texto)
    {
        auto* edit = tela->findChild<QLineEdit*>(campo);
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    // Records each alert's text; cases print these texts on failure or compare them.
    kv::platform::ScriptedAlerts alerts;
    kv::platform::FakeClock clock{kv::test::Loja::agora()};
    kv::platform::FixedHostIdentity host{"CAIXA1", "192.168.0.21"};
    kv::app::KvLog log{dir().path(), clock, host};
    // Optional so that SetUp can emplace them once db() is ready.
    std::optional<kv::test::ScriptedOperators> operadores_;
    std::optional<kv::data::OperatorSession> sessao_;
};

TEST_P(PagamentoVenda, CashWithChangeIsRecordedAsTheSaleTotal)
{
    loja().add_produto(1, 10);
    // Two units at 35,00 make the 70,00 due.
    loja().vende(1, 2, 35.0);
    // Typing 100 with D hands over 100,00 in cash, which leaves 30,00 of change.
    EXPECT_TRUE(pagar(70.0, [](QWidget* tela) { digita(tela, "edtpgto", "100d"); }))
        << alerts.texts().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(db().scalar("select total from cupom").toDouble(), 70.0);
    // The net payment recorded is the 70,00 due, not the 100,00 handed over.
    EXPECT_DOUBLE_EQ(db().scalar("select vl_pgto_liquido from cupom2").toDouble(), 70.0);
    // A closed sale leaves the terminal's working payment and item tables empty.
    EXPECT_EQ(loja().count_local("venda1"), 0);
    EXPECT_EQ(loja().count_local("venda"), 0);
}

TEST_P(PagamentoVenda, TheReceiptPrintsAfterTheCommitAndAFailedPrintNeverTouchesTheSale)
{
    // Turns on the automatic receipt, so closing prints without a key press.
    loja().local().exec("update path set KV_Imprimir_Cupom_Automatico=true");
    loja().add_produto(1, 10);
    loja().vende(1, 2, 35.0);
    kv::test::DocumentosGravados documentos;
    int vendasAoImprimir = -1;
    // Counts the recorded sales at the moment printing runs; a count of 1 there shows the sale was
    // committed before the print.
    documentos.durante([&] { vendasAoImprimir = db().scalar("select count(*) from cupom").toInt(); });
    // Makes printing throw the error a missing printer gives.
    documentos.falhar([] { throw kv::platform::PrintError("Impressora não encontrada"); });
    QStringList painel;
    const bool fechada = pagar(
        70.0, [](QWidget* tela) { digita(tela, "edtpgto", "100d"); }, &documentos,
        [&](kv::closing::Tfrmfimvenda& fim) {
            // Collects the total, paid and change fields of the finished window, which show comma
            // decimals.
            for (const char* campo : {"edtvltotal", "edtpagamento", "edttroco"})
                painel << fim.findChild<QLineEdit*>(campo)->text();
            // The automatic receipt failed; the operator presses E again.
            EXPECT_TRUE(fim.imprimiu());
            EXPECT_TRUE(documentos.impressos.isEmpty());
            fim.pressionar('e');
        });
    EXPECT_TRUE(fechada);
    EXPECT_EQ(vendasAoImprimir, 1);
    // The print error reaches the operator as the only alert.
    EXPECT_EQ(alerts.texts(), QStringList{"Impressora não encontrada"});
    EXPECT_EQ(painel, (QStringList{"70,00", "100,00", "30,00"}));
    const qint64 numero = db().scalar("select numero from cupom").toLongLong();
    // Only the reprint made with E is recorded, tagged with the sale's number.
    EXPECT_EQ(documentos.impressos, (QList<std::pair<QChar, qint64>>{{QChar('E'), numero}}));
    EXPECT_EQ(db().scalar("select count(*) from cupom").toInt(), 1);
    // One shift row with status 1 exists for the sale, untouched by the failed print.
    EXPECT_EQ(db().scalar("select count(*) from pdv1 where status=1").toInt(), 1);
    EXPECT_EQ(loja().count_local("venda"), 0);
}

TEST_P(PagamentoVenda, InstalmentsWithInterestBecomeReceivables)
{
    loja().add_produto(1, 10);
    // One unit at 100,00, with a customer set on the sale in progress.
    loja().vende(1, 1, 100.0);
    loja().venda().Venda_Codigo_Cliente = "25";
    loja().venda().nomeCliente = "JOAO DA SILVA";
    EXPECT_TRUE(pagar(100.0, [](QWidget* tela) {
        // Pays 100 on CREDIARIO, picks plan 1 and accepts the plan and first-due fields with
        // Return.
        digita(tela, "edtpgto", "100r");
        digita(tela, "edtdesdobra", "1");
        QTest::keyClick(tela->findChild<QLineEdit*>("edtdesdobra"), Qt::Key_Return);
        QTest::keyClick(tela->findChild<QLineEdit*>("edtpartida"), Qt::Key_Return);
    })) << alerts.texts().join('\n').toStdString();
    QStringList valores;
    for (const auto& row : db().query("select valor from cr order by vencimento"))
        valores << QString::number(row.toDouble("valor"), 'f', 2);
    // The 106,00 owed splits into thirds of 35,333...; each third is cut to 35,33, and the
    // left-over cent goes to the earliest due date.
    EXPECT_EQ(valores, (QStringList{"35.34", "35.33", "35.33"}));
    // The charges rest on the juro of 3 set in SetUp and the three-part plan, and they are added
    // to the total.
    EXPECT_DOUBLE_EQ(db().scalar("select encargos from cupom").toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(db().scalar("select total from cupom").toDouble(), 106.0);
}

// The sale and the voucher for its change go to the voucher's holder.
TEST_P(PagamentoVenda, ASalePaidWithACustomersVoucherIsThatCustomers)
{
    // Event 5 with shortcut L pays with a store voucher.
    db().exec("insert into formas (descricao,evento,atalho) values ('VALE COMPRAS',5,'L')");
    // An open type-3 voucher of 50,00 held by customer 25.
    kv::test::insertRow(db(), "cp", {{"documento", "5340000000017"}, {"codigo", 25}, {"valor", 50}, {"tipo", 3},
                                     {"baixado", false}});
    loja().add_produto(1, 10);
    loja().vende(1, 1, 30.0);
    EXPECT_TRUE(pagar(30.0, [](QWidget* tela) {
        // Typing L opens a voucher window with its own modal loop. This timer fires inside that
        // loop to enter the voucher code and confirm it twice.
        QTimer::singleShot(0, [] {
            auto* vale = QApplication::activeModalWidget()->findChild<QLineEdit*>("edtvale");
            QTest::keyClicks(vale, "5340000000017");
            QTest::keyClick(vale, Qt::Key_Return);
            QTest::keyClick(vale, Qt::Key_Return);
        });
        // Paying 30 with the 50,00 voucher leaves 20,00 of change.
        digita(tela, "edtpgto", "30l");
        // Choosing the voucher fills the customer field with the voucher's holder.
        EXPECT_EQ(tela->findChild<QLineEdit*>("edtcodigocliente")->text(), "25");
    })) << alerts.texts().join('\n').toStdString();
    EXPECT_EQ(db().scalar("select codigo from cupom").toInt(), 25);
    // The change becomes a new voucher for the same customer.
    EXPECT_EQ(db().scalar("select codigo from cp where descricao='VALE COMPRAS DE TROCO'").toInt(), 25);
}

KV_BOTH_ENGINES(PagamentoVenda);

} // namespace
