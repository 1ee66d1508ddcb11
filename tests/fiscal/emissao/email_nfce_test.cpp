#include "fiscal/emissao/configuracao_email.h"
#include "fiscal/emissao/email_anexos.h"
#include "fiscal/emissao/email_nfce.h"
#include "platform/curl_mail_sender.h"
#include "platform/fake_clock.h"
#include "platform/recording_mail_sender.h"

#include "fiscal/pki/test_pki.h"
#include "sim/smtp/mime_reader.h"
#include "sim/smtp/smtp_sink.h"
#include "tests/fiscal/emissao/loja_com_email.h"

#include <QTemporaryDir>

namespace kv::fiscal::test {
namespace {

using platform::MailSecurity;

class EmailNfceTest : public LojaComEmail {};

TEST_P(EmailNfceTest, SendsTheXmlWithTheDocumentsLinesAndNoCopy)
{
    platform::RecordingMailSender correio;
    ASSERT_TRUE(enviar_email_nfce(db(), correio, alerts, QStringLiteral(" cliente@exemplo.com; outro@exemplo.com "), nfce));
    EXPECT_TRUE(alerts.texts().isEmpty());
    ASSERT_EQ(correio.sent().size(), 1);
    const auto& enviado = correio.sent().front();
    EXPECT_EQ(enviado.server.host, "smtp.exemplo.com.br");
    EXPECT_EQ(enviado.server.port, 587);
    EXPECT_EQ(enviado.server.security, MailSecurity::StartTls);
    EXPECT_EQ(enviado.server.user, "loja@exemplo.com.br");
    EXPECT_EQ(enviado.server.password, "s3nha");
    const platform::MailMessage& m = enviado.message;
    EXPECT_EQ(m.senderName, "Padaria São João");
    EXPECT_EQ(m.senderAddress, "loja@exemplo.com.br");
    EXPECT_EQ(m.recipients, QStringList({"cliente@exemplo.com", "outro@exemplo.com"}));
    EXPECT_TRUE(m.copyRecipient.isEmpty());
    EXPECT_EQ(m.subject, "NFCe - XML - Padaria São João");
    EXPECT_EQ(m.bodyLines, QStringList({"NFC-e Nr.000042 Chave NFe" + kChave, nfce.textoQrCode,
                                        "PADARIA SAO JOAO LTDA", "Padaria São João", "(51) 3333-4444"}));
    EXPECT_EQ(m.attachments, QStringList{nfce.arquivoXml});
    EXPECT_EQ(enviado.attachmentContents, QList<QByteArray>{"<nfeProc><NFe/></nfeProc>"});
}

TEST_P(EmailNfceTest, EmptyAddressOrFailureSaysSoAndGivesFalse)
{
    platform::RecordingMailSender correio;
    EXPECT_FALSE(enviar_email_nfce(db(), correio, alerts, QStringLiteral("  "), nfce));
    EXPECT_TRUE(correio.sent().isEmpty());
    ASSERT_EQ(alerts.events().size(), 1);
    EXPECT_EQ(alerts.events()[0].text, "Não foi possível enviar o email !");
    EXPECT_EQ(alerts.events()[0].second, "* * *");

    alerts.clear();
    correio.fail_with(QStringLiteral("Sem conexão com o servidor de email"));
    EXPECT_FALSE(enviar_email_nfce(db(), correio, alerts, QStringLiteral("cliente@exemplo.com"), nfce));
    ASSERT_EQ(alerts.events().size(), 1);
    EXPECT_EQ(alerts.events()[0].kind, platform::ScriptedAlerts::Kind::MessageDetail);
    EXPECT_EQ(alerts.events()[0].text, "Não foi possível enviar o email !");
    EXPECT_EQ(alerts.events()[0].second, "Sem conexão com o servidor de email");
}

TEST_P(EmailNfceTest, AttachmentsGoToTheAddressAndTheShopsCopy)
{
    platform::RecordingMailSender correio;
    const platform::MailResult r = enviar_email_anexos(db(), correio, QStringLiteral("Arquivos XML de NFCe"),
                                                       QStringLiteral("contabil@exemplo.com"), {nfce.arquivoXml},
                                                       {QStringLiteral("Segue")});
    EXPECT_TRUE(r.sent);
    ASSERT_EQ(correio.sent().size(), 1);
    const platform::MailMessage& m = correio.sent().front().message;
    EXPECT_EQ(m.recipients, QStringList{"contabil@exemplo.com"});
    EXPECT_EQ(m.copyRecipient, "contador@exemplo.com");
    EXPECT_EQ(m.subject, "Arquivos XML de NFCe");
    EXPECT_EQ(m.bodyLines, QStringList{"Segue"});
    EXPECT_EQ(m.attachments, QStringList{nfce.arquivoXml});

    db().exec(QStringLiteral("update confignf set smtp_cc=null"));
    enviar_email_anexos(db(), correio, {}, QStringLiteral("contabil@exemplo.com"), {}, {});
    EXPECT_TRUE(correio.sent().back().message.copyRecipient.isEmpty());
}

TEST_P(EmailNfceTest, SecurityAndPortFollowTheSettings)
{
    struct Caso {
        bool ssl, tls;
        QString porta;
        MailSecurity seguranca;
        int portaUsada;
    };
    const QList<Caso> casos = {
        {false, false, "", MailSecurity::None, 25},     {false, true, "", MailSecurity::StartTls, 25},
        {true, false, "", MailSecurity::ImplicitTls, 465}, {true, true, "2465", MailSecurity::ImplicitTls, 2465},
        {false, true, "porta", MailSecurity::StartTls, 0},
    };
    for (const Caso& c : casos) {
        db().exec(QStringLiteral("update confignf set smtp_ssl=?,smtp_tls=?,smtp_porta=?"), {c.ssl, c.tls, c.porta});
        const ConfiguracaoEmail configuracao = ler_configuracao_email(db());
        EXPECT_EQ(configuracao.servidor.security, c.seguranca) << c.ssl << c.tls;
        EXPECT_EQ(configuracao.servidor.port, c.portaUsada) << c.porta.toStdString();
    }
}

// As the shop sends it: over STARTTLS to its provider, which the sink stands in for.
TEST_P(EmailNfceTest, ArrivesAtTheServerWithTheXmlAttached)
{
    QTemporaryDir pki;
    write_test_pki_files(pki.path());
    sim::smtp::SmtpSink::Config config;
    config.user = "loja@exemplo.com.br";
    config.password = "s3nha";
    config.certificateFile = QDir(pki.path()).filePath("server.pem").toStdString();
    config.keyFile = QDir(pki.path()).filePath("server.key").toStdString();
    sim::smtp::SmtpSink sink(config);
    configurar_servidor(QStringLiteral("localhost"), sink.port(), false, true);
    platform::FakeClock relogio(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    platform::CurlMailSender correio(relogio, {QDir(pki.path()).filePath("ca.pem")});

    ASSERT_TRUE(enviar_email_nfce(db(), correio, alerts, QStringLiteral("cliente@exemplo.com"), nfce))
        << alerts.events().value(0).second.toStdString();

    const auto recebidas = sink.messages();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_TRUE(recebidas[0].tls);
    EXPECT_EQ(recebidas[0].recipients, std::vector<std::string>{"cliente@exemplo.com"});
    const sim::smtp::MimeView vista = sim::smtp::read_mime(recebidas[0].data);
    EXPECT_EQ(vista.header("subject"), "NFCe - XML - Padaria São João");
    EXPECT_EQ(QString::fromStdString(vista.text),
              "NFC-e Nr.000042 Chave NFe" + kChave + "\r\n" + nfce.textoQrCode +
                  "\r\nPADARIA SAO JOAO LTDA\r\nPadaria São João\r\n(51) 3333-4444");
    ASSERT_EQ(vista.attachments.size(), 1u);
    EXPECT_EQ(QString::fromStdString(vista.attachments[0].fileName), kChave + ".xml");
    EXPECT_EQ(vista.attachments[0].content, "<nfeProc><NFe/></nfeProc>");

    // A wrong password is the operator's message, its reason beneath, never the password.
    db().exec(QStringLiteral("update confignf set smtp_senha='errada-999'"));
    EXPECT_FALSE(enviar_email_nfce(db(), correio, alerts, QStringLiteral("cliente@exemplo.com"), nfce));
    ASSERT_EQ(alerts.events().size(), 1);
    EXPECT_EQ(alerts.events()[0].text, "Não foi possível enviar o email !");
    EXPECT_TRUE(alerts.events()[0].second.startsWith("Usuário ou senha do email recusados pelo servidor"));
    EXPECT_FALSE(alerts.events()[0].second.contains("errada-999"));
    EXPECT_EQ(sink.messages().size(), 1u);
}

KV_BOTH_ENGINES(EmailNfceTest);

} // namespace
} // namespace kv::fiscal::test
