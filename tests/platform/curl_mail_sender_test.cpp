#include "platform/curl_mail_sender.h"
#include "platform/fake_clock.h"
#include "platform/mime_message.h"

#include "fiscal/pki/test_pki.h"
#include "sim/smtp/mime_reader.h"
#include "sim/smtp/smtp_sink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::platform {
namespace {

using sim::smtp::MimeView;
using sim::smtp::ReceivedMessage;
using sim::smtp::SmtpSink;

const QString kSenha = QStringLiteral("s3nh@-secreta");

// A shop's mail provider on this machine: its certificate from a throw-away
// authority that the sender is told to trust.
class CurlMailSenderTest : public ::testing::Test {
protected:
    void SetUp() override { fiscal::write_test_pki_files(pki_.path()); }

    QString pki(const char* file) const { return QDir(pki_.path()).filePath(QLatin1String(file)); }

    SmtpSink::Config sink_config(MailSecurity security) const
    {
        SmtpSink::Config config;
        config.user = "loja@exemplo.com.br";
        config.password = kSenha.toStdString();
        if (security != MailSecurity::None) {
            config.certificateFile = pki("server.pem").toStdString();
            config.keyFile = pki("server.key").toStdString();
            config.implicitTls = security == MailSecurity::ImplicitTls;
        }
        return config;
    }

    static MailServer server(const SmtpSink& sink, MailSecurity security, const QString& password = kSenha)
    {
        return {QStringLiteral("localhost"), sink.port(), security, QStringLiteral("loja@exemplo.com.br"), password};
    }

    CurlMailSender sender(const QString& caFile) { return CurlMailSender(clock_, {caFile, 3000, 10000}); }

    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(files_.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    MailMessage message()
    {
        MailMessage m;
        m.senderName = QStringLiteral("Padaria São João");
        m.senderAddress = QStringLiteral("loja@exemplo.com.br");
        m.recipients = {QStringLiteral("cliente@exemplo.com")};
        m.subject = QStringLiteral("NFCe - XML - Padaria São João");
        m.bodyLines = {QStringLiteral("NFC-e Nr.000042"), QStringLiteral("Obrigado pela preferência")};
        m.attachments = {file(QStringLiteral("nota.xml"), "<NFe>a</NFe>")};
        return m;
    }

    FakeClock clock_{QDateTime(QDate(2026, 3, 14), QTime(10, 30), QTimeZone(-3 * 3600))};

private:
    QTemporaryDir pki_;
    QTemporaryDir files_;
};

struct Security {
    MailSecurity security;
    bool tls;
};

class CurlMailSenderSecurityTest : public CurlMailSenderTest, public ::testing::WithParamInterface<Security> {};

TEST_P(CurlMailSenderSecurityTest, MessageArrivesWhole)
{
    SmtpSink sink(sink_config(GetParam().security));
    MailMessage m = message();
    m.copyRecipient = QStringLiteral("contador@exemplo.com");
    QByteArray binary;
    for (int b = 0; b < 256; ++b)
        binary += char(b);
    binary = binary.repeated(40);
    m.attachments += file(QStringLiteral("pacote.zip"), binary);

    const MailResult result = sender(pki("ca.pem")).send(server(sink, GetParam().security), m);
    ASSERT_TRUE(result.sent) << result.error.toStdString();

    const std::vector<ReceivedMessage> received = sink.messages();
    ASSERT_EQ(received.size(), 1u);
    const ReceivedMessage& r = received.front();
    EXPECT_EQ(r.tls, GetParam().tls);
    EXPECT_EQ(r.user, "loja@exemplo.com.br");
    EXPECT_EQ(r.mailFrom, "loja@exemplo.com.br");
    EXPECT_EQ(r.recipients, (std::vector<std::string>{"cliente@exemplo.com", "contador@exemplo.com"}));
    const MimeView view = sim::smtp::read_mime(r.data);
    EXPECT_EQ(view.header("subject"), "NFCe - XML - Padaria São João");
    EXPECT_EQ(view.header("from"), "Padaria São João <loja@exemplo.com.br>");
    EXPECT_EQ(view.header("cc"), "contador@exemplo.com");
    EXPECT_EQ(view.header("date"), "Sat, 14 Mar 2026 10:30:00 -0300");
    EXPECT_EQ(view.text, "NFC-e Nr.000042\r\nObrigado pela preferência");
    ASSERT_EQ(view.attachments.size(), 2u);
    EXPECT_EQ(view.attachments[0].fileName, "nota.xml");
    EXPECT_EQ(view.attachments[0].contentType, "application/xml");
    EXPECT_EQ(view.attachments[0].content, "<NFe>a</NFe>");
    EXPECT_EQ(view.attachments[1].fileName, "pacote.zip");
    EXPECT_EQ(QByteArray::fromStdString(view.attachments[1].content), binary);
}

INSTANTIATE_TEST_SUITE_P(Forms, CurlMailSenderSecurityTest,
                         ::testing::Values(Security{MailSecurity::StartTls, true},
                                           Security{MailSecurity::ImplicitTls, true},
                                           Security{MailSecurity::None, false}));

TEST_F(CurlMailSenderTest, WrongPasswordIsRefusedWithoutShowingIt)
{
    SmtpSink sink(sink_config(MailSecurity::StartTls));
    const QString wrong = QStringLiteral("senha-errada-123");
    const MailResult result = sender(pki("ca.pem")).send(server(sink, MailSecurity::StartTls, wrong), message());
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Usuário ou senha do email recusados pelo servidor")))
        << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(wrong));
    EXPECT_TRUE(sink.messages().empty());
    ASSERT_FALSE(sink.refusals().empty());
    EXPECT_EQ(sink.refusals().back().substr(0, 3), "535");
}

TEST_F(CurlMailSenderTest, ServerOutsideTheTrustedAuthoritiesIsRefused)
{
    for (const MailSecurity security : {MailSecurity::StartTls, MailSecurity::ImplicitTls}) {
        SmtpSink sink(sink_config(security));
        // The system's store does not know the throw-away authority.
        const MailResult result = sender(QString()).send(server(sink, security), message());
        EXPECT_FALSE(result.sent);
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("Certificado do servidor de email não reconhecido")))
            << result.error.toStdString();
        EXPECT_TRUE(sink.messages().empty());
    }
}

TEST_F(CurlMailSenderTest, PlainConnectionToAServerThatRequiresTlsSendsNothing)
{
    SmtpSink sink(sink_config(MailSecurity::StartTls));
    const MailResult result = sender(pki("ca.pem")).send(server(sink, MailSecurity::None), message());
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.error.contains(kSenha));
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CurlMailSenderTest, BadInputIsRefusedBeforeConnecting)
{
    SmtpSink sink(sink_config(MailSecurity::None));
    struct Case {
        const char* name;
        std::function<void(MailServer&, MailMessage&)> change;
        QString error;
    };
    const QList<Case> cases = {
        {"command smuggled in an address",
         [](MailServer&, MailMessage& m) { m.recipients = {QStringLiteral("a@b.com>\r\nRCPT TO:<c@d.com")}; },
         QStringLiteral("Endereço de email inválido: ")},
        {"no recipient", [](MailServer&, MailMessage& m) { m.recipients.clear(); },
         QStringLiteral("Nenhum destinatário informado")},
        {"bad copy", [](MailServer&, MailMessage& m) { m.copyRecipient = QStringLiteral("contador"); },
         QStringLiteral("Endereço de cópia inválido: contador")},
        {"no host", [](MailServer& s, MailMessage&) { s.host.clear(); },
         QStringLiteral("Servidor de email não configurado")},
        {"port not a number", [](MailServer& s, MailMessage&) { s.port = 0; },
         QStringLiteral("Porta do servidor de email inválida")},
        {"missing file", [](MailServer&, MailMessage& m) { m.attachments = {QStringLiteral("/nao/existe.xml")}; },
         QStringLiteral("Anexo não encontrado: /nao/existe.xml")},
    };
    for (const Case& c : cases) {
        MailServer s = server(sink, MailSecurity::None);
        MailMessage m = message();
        c.change(s, m);
        const MailResult result = sender(pki("ca.pem")).send(s, m);
        EXPECT_FALSE(result.sent) << c.name;
        EXPECT_TRUE(result.error.startsWith(c.error)) << c.name << ": " << result.error.toStdString();
    }
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CurlMailSenderTest, SilentServerTimesOut)
{
    // Accepts connections (the kernel completes them) and never greets.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    CurlMailSender impatient(clock_, {pki("ca.pem"), 1000, 1500});
    MailServer s{QStringLiteral("127.0.0.1"), ntohs(address.sin_port), MailSecurity::StartTls, {}, {}};
    QElapsedTimer timer;
    timer.start();
    const MailResult result = impatient.send(s, message());
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Tempo de espera esgotado"))) << result.error.toStdString();
    ::close(listener);
}

TEST(MimeMessage, LongTextsStayWithinTheLineLimit)
{
    const QString subject = QStringLiteral("Ação ").repeated(40);
    const QByteArray encoded = encode_header_text(subject + QStringLiteral("\r\nBcc: intruso@exemplo.com"));
    EXPECT_EQ(QString::fromStdString(sim::smtp::decode_encoded_words(encoded.toStdString())),
              subject + QStringLiteral("  Bcc: intruso@exemplo.com"));
    EXPECT_EQ(encode_header_text(QStringLiteral("Pedido\nBcc: x@y.z")), "Pedido Bcc: x@y.z");

    MailMessage m;
    m.senderAddress = QStringLiteral("loja@exemplo.com.br");
    m.recipients = {QStringLiteral("a@b.com")};
    m.subject = subject;
    m.bodyLines = {QStringLiteral("x").repeated(3000)};
    const QByteArray wire = compose_mime_message(m, {{QStringLiteral("a.bin"), QByteArray(5000, 'z')}},
                                                 QDateTime(QDate(2026, 3, 14), QTime(10, 30), QTimeZone::utc()),
                                                 QStringLiteral("abc123"));
    // Header lines within the 78 characters RFC 5322 asks for, the others
    // within its hard limit of 998; every one ended by CRLF.
    const qsizetype headerEnd = wire.indexOf("\r\n\r\n");
    ASSERT_GT(headerEnd, 0);
    for (const QByteArray& line : wire.left(headerEnd).split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();  // with its CR
    for (const QByteArray& line : wire.split('\n')) {
        EXPECT_LE(line.size(), 999);
        EXPECT_TRUE(line.isEmpty() || line.endsWith('\r'));
    }
}

} // namespace
} // namespace kv::platform
