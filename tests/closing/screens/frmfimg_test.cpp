/*
 * Drives the payment screen on SQLite with keys, as at the counter. The Frmfimg fixture builds the
 * screen over the payment fixture's databases, sale, operator, alerts, clock and window hooks,
 * shows it and waits for it to be active, so simulated keys reach the focused field. A value plus
 * a letter picks a payment form, F12 finishes, and F8 turns the change into a voucher. Tests check
 * field texts, focus, the payment grid and what the fixture's closing hooks received. Tests that
 * open modal windows queue a zero-delay timer before the blocking call, so the lambda runs inside
 * the modal loop and drives whichever window is then active.
 */
#include "closing/screens/frmfimg.h"
#include "closing/screens/frmtaxa.h"
#include "closing/screens/janelas_pagamento_reais.h"

#include "support/ensure_application.h"
#include "tests/closing/pagamento_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// The payment screen on SQLite, driven by keys as at the counter.
class Frmfimg : public kv::test::PagamentoTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    // Replaces any earlier screen, puts the amount into the arguments and shows the screen. It
    // waits until the window is active because key clicks are sent to the widget that has focus.
    kv::closing::Tfrmfimg& tela(double valor, kv::sale::ArgumentosPagamento args = {})
    {
        args.valor_operacao = valor;
        tela_ = std::make_unique<kv::closing::Tfrmfimg>(
            kv::closing::ServicosPagamento{local(), db(), venda, operador(), alerts, clock, janelas}, configuracao,
            ganchos, args);
        tela_->show();
        QApplication::setActiveWindow(tela_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela_.get()));
        return *tela_;
    }

    template <typename T = QLineEdit>
    T* campo(const char* nome)
    {
        // A missing child fails the check with its name, but still returns null to the caller.
        T* widget = tela_->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(widget, nullptr) << nome;
        return widget;
    }

    QString texto(const char* nome) { return campo(nome)->text(); }
    QWidget* foco() { return QApplication::focusWidget(); }

    // Types an amount on the payment field and the form's shortcut letter.
    void paga(const QString& valor, char atalho)
    {
        // Selecting all first makes the typed amount replace the prefilled amount instead of being
        // added to it.
        QLineEdit* pgto = campo("edtpgto");
        pgto->selectAll();
        QTest::keyClicks(pgto, valor);
        QTest::keyClicks(pgto, QString(QLatin1Char(atalho)));
    }

    std::unique_ptr<kv::closing::Tfrmfimg> tela_;
};

TEST_P(Frmfimg, CashSaleTypedFromTheKeyboardShowsChangeAndCloses)
{
    auto& t = tela(70.0);
    EXPECT_EQ(t.windowTitle(), "Fechamento de venda");
    EXPECT_EQ(campo<QLabel>("lbtitulo")->text(), "Encerramento de venda");
    EXPECT_EQ(texto("edtvltotal"), "70,00");
    EXPECT_EQ(foco(), campo("edtpgto"));
    EXPECT_EQ(texto("edtpgto"), "70,00");

    // On a total of 70, 100 paid in cash ('d') leaves 30,00 change, and focus moves to the finish
    // button.
    paga("100.", 'd');
    EXPECT_EQ(texto("edttroco"), "30,00");
    EXPECT_EQ(texto("edtpagamento"), "100,00");
    EXPECT_EQ(campo<QTableWidget>("dbgridpgto")->rowCount(), 1);
    EXPECT_EQ(campo<QTableWidget>("dbgridpgto")->item(0, 0)->text(), "DINHEIRO");
    EXPECT_EQ(foco(), campo<QPushButton>("btfim"));

    QTest::keyClick(foco(), Qt::Key_F12);
    EXPECT_EQ(t.result(), QDialog::Accepted);
    ASSERT_TRUE(fechado);
    EXPECT_EQ(fechado->edttroco, 30.0);
    ASSERT_EQ(linhasNoFechamento.size(), 1u);
    // The closing hooks see a change of 30, and one payment line whose balance is 70, the part of
    // the 100 kept.
    EXPECT_EQ(linhasNoFechamento[0].saldo, 70.0);
}

TEST_P(Frmfimg, PartPaymentsThenF8TurnsTheChangeIntoAVoucher)
{
    auto& t = tela(50.0);
    // 20 of 50 on the 'Q' form leaves 30,00 prefilled and focus on the payment field, since the
    // sale is not yet paid.
    paga("20", 'Q');
    EXPECT_EQ(texto("edtpgto"), "30,00");
    EXPECT_EQ(foco(), campo("edtpgto"));
    // 40 more on 'D' passes the total by 10, which is the change.
    paga("40", 'D');
    EXPECT_EQ(texto("edttroco"), "10,00");
    // F8 moves the 10 of change into the voucher amount and sets the change to zero.
    QTest::keyClick(foco(), Qt::Key_F8);
    EXPECT_TRUE(campo<QCheckBox>("cbvale")->isChecked());
    EXPECT_EQ(texto("edttroco"), "0,00");
    EXPECT_EQ(texto("edtvlvale"), "10,00");
    t.btfimClick();
    EXPECT_TRUE(fechado->trocoComoVale);
    EXPECT_EQ(fechado->edtvlvale, 10.0);
}

TEST_P(Frmfimg, InstalmentsThroughThePanelByKeys)
{
    venda.Venda_Codigo_Cliente = "2";
    venda.nomeCliente = "JOSE DA SILVA";
    tela(100.0);
    EXPECT_FALSE(campo<QWidget>("painel")->isVisible());
    // Paying all 100 on 'R' opens the instalment panel when the sale has a customer.
    paga("100", 'R');
    EXPECT_TRUE(campo<QWidget>("painel")->isVisible());
    EXPECT_EQ(foco(), campo("edtdesdobra"));
    EXPECT_EQ(texto("edtjuro"), "3,00");
    // Split 1 with the start date taken by Return gives three lines and 6,00 of interest, for a
    // total of 106,00.
    QTest::keyClicks(campo("edtdesdobra"), "1");
    QTest::keyClick(campo("edtdesdobra"), Qt::Key_Return);
    EXPECT_EQ(foco(), campo("edtpartida"));
    EXPECT_EQ(texto("edtqtde"), "3");
    QTest::keyClick(campo("edtpartida"), Qt::Key_Return);

    auto* grade = campo<QTableWidget>("dbgridpgto");
    ASSERT_EQ(grade->rowCount(), 3);
    // 106 over 3 is 35,333…, so the extra cent goes on the first line (35,34) and the last is
    // 35,33.
    EXPECT_EQ(grade->item(0, 1)->text(), "35,34");
    EXPECT_EQ(grade->item(2, 1)->text(), "35,33");
    EXPECT_EQ(grade->item(0, 2)->text(), "09/04/2026");
    EXPECT_EQ(texto("edtvljuros"), "6,00");
    EXPECT_EQ(texto("edtvltotal"), "106,00");
    EXPECT_FALSE(campo<QWidget>("painel")->isVisible());
    EXPECT_EQ(foco(), campo<QPushButton>("btfim"));
}

// The instalment panel opening beside the fields squeezed them: the
// customer's name showed as its last word, the form as "REDIARIO".
TEST_P(Frmfimg, FieldsStayReadableWithTheInstalmentPanelOpen)
{
    venda.Venda_Codigo_Cliente = "2";
    venda.nomeCliente = "JOSE APARECIDO DA SILVA FERREIRA";
    tela(100.0);
    // A field counts as readable when its width is at least the text's drawn width plus 8 pixels.
    const auto legivel = [this](const char* nome) {
        QLineEdit* edit = campo(nome);
        const int texto = edit->fontMetrics().horizontalAdvance(edit->text());
        EXPECT_GE(edit->width(), texto + 8) << nome << ": " << edit->text().toStdString();
    };
    legivel("edtnomecliente");
    paga("100", 'R');
    ASSERT_TRUE(campo<QWidget>("painel")->isVisible());
    // Lets the layout settle after the panel opens so the widths reflect the squeezed layout.
    QApplication::processEvents();
    for (const char* nome : {"edtnomecliente", "edtnomevendedor", "edtformapgto", "edtjuro", "edtdesdobra", "edtvenda", "edtvltotal"})
        legivel(nome);
}

TEST_P(Frmfimg, EscInThePanelGoesBackAndEscOnTheScreenEmptiesTheLines)
{
    venda.Venda_Codigo_Cliente = "2";
    auto& t = tela(80.0);
    paga("30", 'D');
    paga("50", 'R');
    // Esc in the panel closes only the panel and returns focus to the payment field.
    QTest::keyClick(campo("edtdesdobra"), Qt::Key_Escape);
    EXPECT_FALSE(campo<QWidget>("painel")->isVisible());
    EXPECT_EQ(foco(), campo("edtpgto"));
    EXPECT_TRUE(t.isVisible());

    // The 'B' form shows kEletronicaIndisponivel.
    paga("10", 'B');
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kEletronicaIndisponivel});
    // Esc on the screen rejects it and the payment lines entered so far are removed.
    QTest::keyClick(foco(), Qt::Key_Escape);
    EXPECT_EQ(t.result(), QDialog::Rejected);
    EXPECT_TRUE(linhas().empty());
}

TEST_P(Frmfimg, AMissingPaymentKeepsTheScreenOpen)
{
    auto& t = tela(25.0);
    paga("5", 'D');
    // F12 with only 5 of 25 paid shows kFaltaPagamento and offers the missing 20,00.
    QTest::keyClick(foco(), Qt::Key_F12);
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kFaltaPagamento});
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(foco(), campo("edtpgto"));
    EXPECT_EQ(texto("edtpgto"), "20,00");
    EXPECT_FALSE(fechado);
}

TEST_P(Frmfimg, AnEngineErrorIsShownAndTheScreenStays)
{
    auto& t = tela(25.0);
    // Without the venda1 table, the first payment fails. The single alert names the table and the
    // screen stays open.
    local().exec("alter table venda1 rename to venda1_fora");
    paga("5", 'D');
    ASSERT_EQ(alerts.texts().size(), 1);
    EXPECT_TRUE(alerts.texts()[0].contains("venda1")) << alerts.texts()[0].toStdString();
    EXPECT_TRUE(t.isVisible());
}

TEST_P(Frmfimg, QuickPlanButtonsShowTheMonthlyPlans)
{
    tela(10.0);
    auto* primeiro = campo<QPushButton>("btforma_1");
    EXPECT_TRUE(primeiro->isVisible());
    EXPECT_EQ(primeiro->text(), "MENSAL DIA 15");
    EXPECT_EQ(campo<QPushButton>("btforma_3")->text(), "SEM PARCELAS");
    // The quick-plan buttons show the plans from the fixture's data, and a fourth button stays
    // hidden.
    EXPECT_FALSE(campo<QPushButton>("btforma_4")->isVisible());
}

TEST_P(Frmfimg, OperationsThatTakeATypedTotalStartOnIt)
{
    kv::sale::ArgumentosPagamento args;
    args.tipo_operacao = kv::sale::tipo_operacao::AdiantamentoOS;
    // An O.S. advance starts with no value, so focus begins on the total and the typed 45 becomes
    // the amount to pay.
    tela(0.0, args);
    EXPECT_EQ(campo<QLabel>("lbtitulo")->text(), "Adiantamento de O.S.");
    EXPECT_EQ(foco(), campo("edtvltotal"));
    QTest::keyClicks(campo("edtvltotal"), "45");
    QTest::keyClick(campo("edtvltotal"), Qt::Key_Return);
    EXPECT_EQ(texto("edtpgto"), "45,00");
    EXPECT_EQ(foco(), campo("edtpgto"));
}

TEST_P(Frmfimg, ShownModallyItIsPaidWithThePathChangeForm)
{
    // Sets the change form to CHEQUE, so change is taken off a cheque line.
    local().exec("update path set KV_formatroco='CHEQUE'");
    // Runs after executar has started its modal loop. It pays 10 in cash and 20 by cheque on a
    // total of 15, then finishes with F12.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* pgto = modal->findChild<QLineEdit*>("edtpgto");
        pgto->selectAll();
        QTest::keyClicks(pgto, "10");
        QTest::keyClicks(pgto, "D");
        QTest::keyClicks(pgto, "20");
        QTest::keyClicks(pgto, "Q");
        QTest::keyClick(pgto, Qt::Key_F12);
    });
    kv::sale::ArgumentosPagamento args;
    args.valor_operacao = 15.0;
    EXPECT_TRUE(kv::closing::Tfrmfimg::executar({local(), db(), venda, operador(), alerts, clock, janelas}, ganchos,
                                                args));
    ASSERT_EQ(linhasNoFechamento.size(), 2u);
    EXPECT_TRUE(linhasNoFechamento[1].abatertroco);
    // The change of 15 is taken off the cheque line, leaving it a balance of 20 − 15 = 5.
    EXPECT_EQ(linhasNoFechamento[1].saldo, 5.0);
}

TEST_P(Frmfimg, TheRealFormListAndDiscountWindowServeTheScreen)
{
    kv::closing::ContextoDados ctx{db(), local(), operador(), alerts, clock, host};
    kv::closing::JanelasPagamentoReais reais(ctx, venda);
    // One item of 80, so the discount window has an item to work on.
    local().exec("insert into venda (codigo,ref,descricao,qtde,valor,liquidou,liquido,bruto,tipo) "
                 "values (5,'A1','ARROZ',1,80,80,80,80,0)");
    kv::sale::ArgumentosPagamento args;
    args.valor_operacao = 80.0;
    kv::closing::Tfrmfimg t({local(), db(), venda, operador(), alerts, clock, reais}, configuracao, ganchos, args);

    // Enter with no form: the list opens and its shortcut key chooses.
    QTimer::singleShot(0, [] {
        QWidget* lista = QApplication::activeModalWidget();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->windowTitle(), "Formas de Pagamento");
        QTest::keyClicks(lista->findChild<QWidget*>("dbgridformas"), "q");
        if (QApplication::activeModalWidget() == lista)
            QMetaObject::invokeMethod(lista, "reject");
    });
    auto* pgto = t.findChild<QLineEdit*>("edtpgto");
    pgto->setText("30");
    t.pagamento().set_valor_pagamento(30.0);
    ASSERT_TRUE(t.pagamento().escolher_forma());
    EXPECT_EQ(t.pagamento().campos().edtformapgto, "CHEQUE");

    // F5: the supervisor authorises and 10 % comes off in the window.
    supervisor_autoriza();
    QTimer::singleShot(0, [] {
        QWidget* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->windowTitle(), "Descontos");
        auto* percentual = janela->findChild<QLineEdit*>("edtpercentual");
        ASSERT_NE(percentual, nullptr);
        percentual->selectAll();
        QTest::keyClicks(percentual, "10");
        // Leaving the field computes the discount.
        QMetaObject::invokeMethod(percentual, "editingFinished");
        QMetaObject::invokeMethod(janela, "accept");
        if (QApplication::activeModalWidget() == janela)
            QMetaObject::invokeMethod(janela, "reject");
    });
    t.btdescontosClick();
    // 10 % of 80 takes 8,00 off, leaving a total of 72.
    EXPECT_EQ(t.pagamento().campos().edtvltotal, 72.0);
    EXPECT_EQ(t.findChild<QLineEdit*>("edtvldesconto")->text(), "8,00");
}

TEST_P(Frmfimg, SurchargeRateConfirmedInItsWindow)
{
    // A base of 100 with 2,50 of charges, so the total starts at 102,50.
    kv::closing::Tfrmtaxa janela(100.0, 2.5, alerts);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    auto* total = janela.findChild<QLineEdit*>("edttotal");
    EXPECT_EQ(janela.findChild<QLineEdit*>("edtencargos")->text(), "2,50");
    EXPECT_EQ(total->text(), "102,50");

    total->setFocus();
    total->selectAll();
    QTest::keyClicks(total, "99");
    QTest::keyClick(total, Qt::Key_Return);
    // A total of 99, below the base of 100, raises kValorInvalidoCalculo and keeps the window
    // open.
    EXPECT_EQ(alerts.texts(), QStringList{kv::closing::kValorInvalidoCalculo});
    EXPECT_TRUE(janela.isVisible());

    total->selectAll();
    QTest::keyClicks(total, "105");
    QTest::keyClick(total, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    // A total of 105 over the base of 100 gives a rate of 5.
    EXPECT_DOUBLE_EQ(janela.taxa(), 5.0);

    kv::closing::Tfrmtaxa cancelada(100.0, 2.5, alerts);
    cancelada.reject();
    // A rejected window keeps the rate it was given, 2,5.
    EXPECT_DOUBLE_EQ(cancelada.taxa(), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Engines, Frmfimg, ::testing::Values(kv::data::Engine::SQLite), kv::test::engine_name);

} // namespace
