/*
 * Drives the CNPJ search dialog through its keys and buttons against a scripted lookup, with no
 * real request made. The fixture's `consulta` callable forwards every call to `consultar`. That
 * method logs "UF/CNPJ" in `pedidos` before it answers. The lambda reads the fixture's fields on
 * each call, so a test may change `resposta` or `falhaConfiguracao` between clicks and the next
 * consult sees the change. Alerts go to `ScriptedAlerts`, so each message, beep and detail can be
 * checked in order. `preencher` then shows what a confirmed or rejected dialog writes into a
 * TCadastro_cliente.
 */
#include "remote/screens/frmbuscacnpjsefaz.h"

#include "fiscal/sefaz/configuracao_nfce.h"
#include "platform/scripted_alerts.h"
#include "support/ensure_application.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::remote {
namespace {

class BuscaCnpjSefazTest : public ::testing::Test {
protected:
    // A QApplication must exist before any widget is built; doing it once per suite gives every
    // test the same one.
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    // The authority answers from `resposta`, or throws `falhaConfiguracao`.
    fiscal::ResultadoCadastro consultar(const QString& uf, const QString& cnpj)
    {
        // The request is logged before the failure check, so a consult that throws still counts as
        // asked.
        pedidos << uf + QLatin1Char('/') + cnpj;
        if (!falhaConfiguracao.isEmpty())
            throw fiscal::ErroConfiguracaoFiscal(falhaConfiguracao);
        return resposta;
    }

    // findChild matches by object name, so every name used in these tests must be the dialog's own
    // field name, or the helper returns null.
    QLineEdit* campo(QWidget& janela, const char* nome) { return janela.findChild<QLineEdit*>(QLatin1String(nome)); }

    void abrir(QWidget& janela)
    {
        janela.show();
        // The window must be active before focusWidget and keyClick act on it; the assertion ends
        // the helper if activation never happens.
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    static fiscal::ResultadoCadastro encontrado()
    {
        fiscal::ResultadoCadastro r;
        // Status 111 with a single taxpayer whose texts are mixed case, so the tests can see the
        // dialog upper-case what it shows and stores.
        r.retorno.cStat = 111;
        r.contribuintes.push_back({QStringLiteral("0961234563"), QStringLiteral("87654321000198"), {}, QStringLiteral("RS"),
                                   QStringLiteral("1"), QStringLiteral("Padaria Aurora Ltda"), QStringLiteral("Aurora"),
                                   QStringLiteral("Rua dos Andradas"), QStringLiteral("1234"), QStringLiteral("Loja 2"),
                                   QStringLiteral("Centro Histórico"), QStringLiteral("Porto Alegre"),
                                   QStringLiteral("90020008")});
        return r;
    }

    platform::ScriptedAlerts alerts;
    QStringList pedidos;
    fiscal::ResultadoCadastro resposta = encontrado();
    QString falhaConfiguracao;
    // Captures this, so the dialog reaches the current test's fields on every call.
    ConsultaContribuinte consulta = [this](const QString& uf, const QString& cnpj) { return consultar(uf, cnpj); };
};

TEST_F(BuscaCnpjSefazTest, ConsultsTypedCnpjAndStateAndConfirmsIntoTheRecord)
{
    // The state arrives as "rs" and the field shows "RS", so the dialog upper-cases it on entry.
    Tfrmbuscacnpjsefaz janela(alerts, consulta, QStringLiteral("87654321000198"), QStringLiteral("rs"), nullptr);
    abrir(janela);
    EXPECT_EQ(QApplication::focusWidget(), campo(janela, "edtcnpj"));
    EXPECT_EQ(campo(janela, "edtuf")->text(), QStringLiteral("RS"));
    // Return on the CNPJ field only moves focus to the UF field; the consult starts from Return on
    // the UF field, as the single entry in `pedidos` shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), campo(janela, "edtuf"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Consultar"
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("RS/87654321000198")});
    // The name and city come back upper-cased, while the registration digits stay as received.
    EXPECT_EQ(campo(janela, "edtnome")->text(), QStringLiteral("PADARIA AURORA LTDA"));
    EXPECT_EQ(campo(janela, "edtie")->text(), QStringLiteral("0961234563"));
    EXPECT_EQ(campo(janela, "edtcidade")->text(), QStringLiteral("PORTO ALEGRE"));
    EXPECT_TRUE(alerts.texts().isEmpty());

    // Confirming after a successful consult accepts the dialog, and preencher copies the
    // upper-cased fields with the asked CNPJ and UF, setting consultou.
    janela.btconfirmarClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    TCadastro_cliente c;
    janela.preencher(c);
    EXPECT_TRUE(c.consultou);
    EXPECT_EQ(c.cnpj, QStringLiteral("87654321000198"));
    EXPECT_EQ(c.nome, QStringLiteral("PADARIA AURORA LTDA"));
    EXPECT_EQ(c.fantasia, QStringLiteral("AURORA"));
    EXPECT_EQ(c.endereco, QStringLiteral("RUA DOS ANDRADAS"));
    EXPECT_EQ(c.numero, QStringLiteral("1234"));
    EXPECT_EQ(c.complemento, QStringLiteral("LOJA 2"));
    EXPECT_EQ(c.bairro, QStringLiteral("CENTRO HISTÓRICO"));
    EXPECT_EQ(c.cep, QStringLiteral("90020008"));
    EXPECT_EQ(c.uf, QStringLiteral("RS"));
    EXPECT_EQ(c.ie, QStringLiteral("0961234563"));
}

TEST_F(BuscaCnpjSefazTest, RefusesWhatCannotBeAskedAndReportsWhatFailed)
{
    // The CNPJ ends in 99 instead of 98 and no UF is given. The first click lacks data; the
    // second, with RS typed, fails the CNPJ check. Each refusal beeps, asks nothing and returns
    // focus to the CNPJ field.
    Tfrmbuscacnpjsefaz janela(alerts, consulta, QStringLiteral("87654321000199"), QString(), nullptr);
    abrir(janela);
    janela.btconsultarClick();
    campo(janela, "edtuf")->setText(QStringLiteral("RS"));
    janela.btconsultarClick();
    EXPECT_EQ(alerts.texts(), (QStringList{QStringLiteral("Falta dados para efetuar a consulta !"),
                                           QStringLiteral("O CNPJ digitado é inválido !")}));
    EXPECT_EQ(alerts.beeps(), 2);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), campo(janela, "edtcnpj"));

    // Found first, then the authority knows nothing: the data fields clear.
    campo(janela, "edtcnpj")->setText(QStringLiteral("87654321000198"));
    janela.btconsultarClick();
    ASSERT_FALSE(campo(janela, "edtnome")->text().isEmpty());
    alerts.clear();
    // Resetting to an empty result drops the taxpayer found before, so all the dialog gets is
    // status 259 with its reason.
    resposta = {};
    resposta.retorno.cStat = 259;
    resposta.retorno.xMotivo = QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
    janela.btconsultarClick();
    // The second event carries the detail, formed as the status, " - " and the reason; the data
    // fields are cleared as well.
    ASSERT_EQ(alerts.events().size(), 2);
    EXPECT_EQ(alerts.events().at(1).kind, platform::ScriptedAlerts::Kind::MessageDetail);
    EXPECT_TRUE(alerts.events().at(1).second.startsWith(QStringLiteral("259 - Rejeição")));
    EXPECT_TRUE(campo(janela, "edtnome")->text().isEmpty());
    EXPECT_TRUE(campo(janela, "edtie")->text().isEmpty());

    // The fiscal configuration cannot be read: its reason is the detail.
    alerts.clear();
    // A non-empty reason makes consultar throw ErroConfiguracaoFiscal, and the dialog shows the
    // exception's text as the detail.
    falhaConfiguracao = QStringLiteral("Certificado vencido");
    janela.btconsultarClick();
    ASSERT_EQ(alerts.events().size(), 2);
    EXPECT_EQ(alerts.events().at(1).second, QStringLiteral("Certificado vencido"));

    alerts.clear();
    // An earlier success no longer counts once later consults failed: confirming is refused and
    // the window stays open.
    janela.btconfirmarClick();
    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Não foi realizada nenhuma consulta !")});
    EXPECT_TRUE(janela.isVisible());

    // Esc leaves the caller's record as it was.
    QTest::keyClick(campo(janela, "edtcnpj"), Qt::Key_Escape);
    // Esc on a field rejects the dialog. preencher then only sets consultou false and leaves every
    // other field as the caller had it.
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    TCadastro_cliente c;
    c.consultou = true;
    c.nome = QStringLiteral("JA CADASTRADO");
    janela.preencher(c);
    EXPECT_FALSE(c.consultou);
    EXPECT_EQ(c.nome, QStringLiteral("JA CADASTRADO"));
}

} // namespace
} // namespace kv::remote
