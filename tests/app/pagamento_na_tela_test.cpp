// F5 on the sale screen opens the real payment screen: a sale rung up by
// keys and paid in cash closes into the shop's records and the screen starts
// the next sale; a payment left with Esc keeps the sale as it was; the
// pre-sale and quote stores, still to come, say so.

#include "tests/app/venda_na_tela.h"

#include "app/princ/janelas_reais.h"
#include "payments/tef_indisponivel.h"
#include "platform/recording_launcher.h"
#include "platform/recording_text_printer.h"

#include <QPushButton>

#include <QTableView>
#include <QTimer>

#include <functional>

namespace kv::app::test {
namespace {

class PagamentoNaTelaTest : public VendaNaTelaTest {
protected:
    JanelasDaVenda& janelas_da_tela() override { return reais; }

    // A sale of 70,00 in two lines, for the walk-in consumer or a customer.
    void vende_setenta()
    {
        add_produto(QStringLiteral("TRINTA"), 30.0);
        add_produto(QStringLiteral("QUARENTA"), 40.0);
        abrir();
        vende(QStringLiteral("TRINTA"));
        vende(QStringLiteral("QUARENTA"));
        ASSERT_EQ(linhas().size(), 2u);
        ASSERT_EQ(texto("edtpgto"), QStringLiteral("70,00"));
    }

    // F5, with the keys played on the payment screen once it shows. A
    // screen still open after them is closed so that the test ends.
    void finaliza(const std::function<void(QWidget* pagamento)>& teclas)
    {
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            QWidget* pagamento = QApplication::activeModalWidget();
            if (!pagamento)
                return;
            abriu = true;
            teclas(pagamento);
            if (QApplication::activeModalWidget() == pagamento)
                QMetaObject::invokeMethod(pagamento, "reject");
        });
        tecla(Qt::Key_F5);
        EXPECT_TRUE(abriu) << "the payment screen did not open";
    }

    static void digita(QWidget* pagamento, const char* nome, const QString& texto)
    {
        auto* edit = pagamento->findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_NE(edit, nullptr) << nome;
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    int cupons() { return dados.shared().scalar(QStringLiteral("select count(*) from cupom")).toInt(); }
    int auditoria() { return dados.shared().scalar(QStringLiteral("select count(*) from pdv2")).toInt(); }

    platform::RecordingLauncher launcher;
    NfceDoTerminal nfce{dados, alerts, clock, host, nullptr};
    platform::RecordingTextPrinter impressora;
    // A terminal without a card client: its card lines are refused.
    payments::CartaoDoTerminal cartao{{dados.local(), dados.shared(), alerts, log, clock, impressora,
                                       dados.arquivos_dados(), dados.terminal_folder(),
                                       [this] { return ativacao.sessao(); }},
                                      std::make_unique<payments::TefIndisponivel>()};
    // The lookups of a terminal with no lookup service set.
    remote::ConsultasCadastroReais consultas{dados.local(), clock, alerts, {}};
    JanelasReais reais{ativacao, dados, alerts, host, clock, launcher, log, nfce, cartao, consultas};
};

TEST_F(PagamentoNaTelaTest, CashPaymentClosesTheSaleAndStartsTheNext)
{
    vende_setenta();
    const int cuponsAntes = cupons();
    const int auditoriaAntes = auditoria();
    const QString cliente = dados.shared().scalar(QStringLiteral("select max(codigo) from cliente")).toString();
    dados.shared().exec(QStringLiteral("update cliente set dtnascim=null where codigo=?"), {cliente});
    digitar(cliente);
    tecla(Qt::Key_F2);
    ASSERT_FALSE(texto("edtnomecliente").isEmpty());

    // The sale-finished window follows the closing, with what was paid.
    QString fim;
    QString troco;
    finaliza([&](QWidget* pagamento) {
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela || janela == pagamento)
                return;
            fim = janela->windowTitle();
            troco = janela->findChild<QLineEdit*>(QStringLiteral("edttroco"))->text();
            QTest::keyClick(janela, Qt::Key_Escape);
        });
        digita(pagamento, "edtpgto", QStringLiteral("100d"));
        QTest::keyClick(pagamento->findChild<QLineEdit*>(QStringLiteral("edtpgto")), Qt::Key_F12);
    });
    EXPECT_EQ(fim, QStringLiteral("Venda finalizada"));
    EXPECT_EQ(troco, QStringLiteral("30,00"));

    EXPECT_EQ(cupons(), cuponsAntes + 1) << alerts.texts().join(u'\n').toStdString();
    const data::Row cupom =
        *dados.shared().query_row(QStringLiteral("select total, codigo from cupom order by numero desc limit 1"));
    EXPECT_DOUBLE_EQ(cupom.toDouble("total"), 70.0);
    EXPECT_EQ(cupom.toString("codigo"), cliente) << "the customer chosen";
    EXPECT_TRUE(linhas().empty());
    EXPECT_EQ(dados.local().scalar(QStringLiteral("select count(*) from venda1")).toInt(), 0);
    EXPECT_EQ(auditoria(), auditoriaAntes) << "a closed sale is no removal";
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("0,00"));
    EXPECT_EQ(texto("lbliquido"), QStringLiteral("Líquido R$ 0,00"));
    EXPECT_EQ(texto("edtnomecliente"), QString());
    EXPECT_EQ(tela->findChild<QTableView*>(QStringLiteral("dbgridprod"))->model()->rowCount(), 0);
    EXPECT_EQ(texto("edtref"), QString());
    EXPECT_EQ(tela->focusWidget(), campo("edtref")) << "ready for the next sale";
}

TEST_F(PagamentoNaTelaTest, PaymentLeftWithEscKeepsTheSale)
{
    vende_setenta();
    const int cuponsAntes = cupons();

    finaliza([](QWidget* pagamento) {
        QTest::keyClick(pagamento->findChild<QLineEdit*>(QStringLiteral("edtpgto")), Qt::Key_Escape);
    });

    EXPECT_EQ(cupons(), cuponsAntes);
    EXPECT_EQ(linhas().size(), 2u);
    EXPECT_EQ(texto("edtpgto"), QStringLiteral("70,00"));
}

} // namespace
} // namespace kv::app::test
