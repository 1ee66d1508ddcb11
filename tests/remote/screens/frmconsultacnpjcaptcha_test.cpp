/*
 * Runs the captcha CNPJ lookup window against the simulated service of TerminalConsultasTest,
 * whose local.db points the terminal at the simulator's ports. Opening the window fetches a
 * captcha picture. On Consultar the typed reading and the CNPJ go to the service, and the results
 * fill the edtresultado fields and the CNAE list. preencher copies them into a TCadastro_cliente
 * once the window is confirmed. `simulador->ultimo_captcha()` gives the text of the last picture
 * served.
 */
#include "remote/screens/frmconsultacnpjcaptcha.h"

#include "tests/remote/terminal_consultas.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace kv::remote::test {
namespace {

using ConsultaCaptchaTest = TerminalConsultasTest;

QLineEdit* campo(QWidget& janela, const char* nome)
{
    return janela.findChild<QLineEdit*>(QLatin1String(nome));
}

TEST_F(ConsultaCaptchaTest, TheOperatorReadsTheCaptchaAndConfirmsTheCompany)
{
    // The lookup is built from settings that point at the simulator; the second test uses
    // `fora_do_ar()`, whose ports nothing listens on.
    const ConsultaCnpjCaptcha consulta(config);
    Tfrmconsultacnpjcaptcha janela(alerts, consulta, QStringLiteral("87654321000198"), nullptr);
    janela.show();  // the first picture is asked for as the window opens
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_FALSE(janela.findChild<QLabel*>(QStringLiteral("imgcaptcha"))->pixmap().isNull());
    // The bare 14 digits passed in are shown with the CNPJ mask applied.
    EXPECT_EQ(campo(janela, "edtcnpj")->text(), QStringLiteral("87.654.321/0001-98"));

    // A wrong reading changes nothing and spends the picture.
    campo(janela, "edtcaptcha")->setText(QStringLiteral("00000"));
    janela.btconsultarClick();
    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Captcha incorreto !")});
    EXPECT_TRUE(campo(janela, "edtresultado1")->text().isEmpty());

    // A new picture clears the typed reading, so the right text must be read after this call.
    janela.btnovacaptchaClick();
    EXPECT_TRUE(campo(janela, "edtcaptcha")->text().isEmpty());
    campo(janela, "edtcaptcha")->setText(simulador->ultimo_captcha());
    QTest::keyClick(campo(janela, "edtcaptcha"), Qt::Key_Return);  // "Consultar"
    EXPECT_EQ(campo(janela, "edtresultado1")->text(), QStringLiteral("PADARIA & CONFEITARIA AURORA LTDA"));
    EXPECT_EQ(campo(janela, "edtresultado3")->text(), QStringLiteral("15/03/2011"));
    EXPECT_EQ(janela.findChild<QListWidget*>(QStringLiteral("lstcnaes"))->count(), 2);

    janela.btconfirmarClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    TCadastro_cliente c;
    c.ie = QStringLiteral("123");
    // The preset "123" is cleared, so preencher replaces the registration instead of keeping the
    // caller's, and the CNPJ is stored with its mask.
    janela.preencher(c);
    EXPECT_TRUE(c.consultou);
    EXPECT_EQ(c.cnpj, QStringLiteral("87.654.321/0001-98"));
    EXPECT_TRUE(c.ie.isEmpty());
    EXPECT_EQ(c.nome, QStringLiteral("PADARIA & CONFEITARIA AURORA LTDA"));
    EXPECT_EQ(c.cidade, QStringLiteral("PORTO ALEGRE"));
    EXPECT_EQ(c.cep, QStringLiteral("90020008"));
    EXPECT_EQ(c.fone, QStringLiteral("5132250000"));
    EXPECT_EQ(c.email, QStringLiteral("contato@padariaaurora.com.br"));
}

TEST_F(ConsultaCaptchaTest, ServiceDownAndNothingConsultedAreTold)
{
    const ConsultaCnpjCaptcha consulta(fora_do_ar());
    Tfrmconsultacnpjcaptcha janela(alerts, consulta, QStringLiteral("87654321000198"), nullptr);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // With the service down, the first alert comes from the fetch made on opening. The consult
    // click raises it again, and confirming then reports that nothing was consulted.
    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Servidor inativo !")});
    campo(janela, "edtcaptcha")->setText(QStringLiteral("12345"));
    janela.btconsultarClick();
    janela.btconfirmarClick();
    EXPECT_EQ(alerts.texts(), (QStringList{QStringLiteral("Servidor inativo !"), QStringLiteral("Servidor inativo !"),
                                           QStringLiteral("Não foi realizada nenhuma consulta !")}));
    EXPECT_TRUE(janela.isVisible());
    // Cancel leaves the record untouched: no CNPJ and consultou false.
    janela.btcancelarClick();
    TCadastro_cliente c;
    janela.preencher(c);
    EXPECT_FALSE(c.consultou);
    EXPECT_TRUE(c.cnpj.isEmpty());
}

} // namespace
} // namespace kv::remote::test
