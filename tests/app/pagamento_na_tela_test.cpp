// F5 on the sale screen opens the real payment screen: a sale rung up by
// keys and paid in cash closes into the shop's records and the screen starts
// the next sale; a payment left with Esc keeps the sale as it was; the
// pre-sale and quote stores, still to come, say so.

#include "tests/app/pagamento_na_tela.h"

namespace kv::app::test {
namespace {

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
