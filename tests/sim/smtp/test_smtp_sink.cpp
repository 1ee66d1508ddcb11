#include "sim/smtp/mime_reader.h"
#include "sim/smtp/smtp_sink.h"
#include "tests/sim/smtp/conversa_smtp.h"

#include "fiscal/pki/test_pki.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::sim::smtp::test {
namespace {

std::string b64(const std::string& texto)
{
    return QByteArray::fromStdString(texto).toBase64().toStdString();
}

bool comeca(const std::string& resposta, const std::string& codigo)
{
    return resposta.rfind(codigo, 0) == 0;
}

// A message as another mail program would write it: the subject in folded
// encoded words, the text in quoted-printable, a line that starts with a dot,
// and a file whose name needs RFC 2231.
const std::string kMensagem =
    "From: Loja <loja@exemplo.com.br>\r\n"
    "To: cliente@exemplo.com\r\n"
    "Subject: =?UTF-8?B?Tm90YSBTw6Nv?=\r\n"
    " =?UTF-8?Q?_Paulo?=\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"fronteira\"\r\n"
    "\r\n"
    "--fronteira\r\n"
    "Content-Type: text/plain; charset=UTF-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Ol=C3=A1,=\r\n"
    " segue a nota\r\n"
    "..linha com ponto\r\n"
    "--fronteira\r\n"
    "Content-Type: application/xml\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment; filename*=UTF-8''nota%20%C3%A7%C3%A3o.xml\r\n"
    "\r\n"
    "PG5mZT48L25mZT4=\r\n"
    "--fronteira--\r\n";

TEST(SmtpSink, AuthenticatesAndKeepsTheMessageAsSent)
{
    QTemporaryDir pasta;
    SmtpSink::Config config;
    config.user = "loja";
    config.password = "s3nha";
    config.folder = pasta.filePath("mensagens").toStdString();
    SmtpSink sink(config);
    ConversaSmtp c(sink.port());

    EXPECT_TRUE(comeca(c.resposta(), "220"));
    EXPECT_TRUE(comeca(c.dizer("MAIL FROM:<loja@exemplo.com.br>"), "503"));
    const std::string ehlo = c.dizer("EHLO caixa01");
    EXPECT_NE(ehlo.find("AUTH PLAIN LOGIN"), std::string::npos) << ehlo;
    EXPECT_EQ(ehlo.find("STARTTLS"), std::string::npos) << ehlo;
    EXPECT_TRUE(comeca(c.dizer("MAIL FROM:<loja@exemplo.com.br>"), "530"));
    EXPECT_TRUE(comeca(c.dizer("AUTH PLAIN " + b64(std::string("\0loja\0errada", 12))), "535"));
    EXPECT_TRUE(comeca(c.dizer("AUTH LOGIN"), "334 VXNlcm5hbWU6"));
    EXPECT_TRUE(comeca(c.dizer(b64("loja")), "334 UGFzc3dvcmQ6"));
    EXPECT_TRUE(comeca(c.dizer(b64("s3nha")), "235"));
    EXPECT_TRUE(comeca(c.dizer("RCPT TO:<cliente@exemplo.com>"), "503"));
    EXPECT_TRUE(comeca(c.dizer("MAIL FROM:<loja@exemplo.com.br> SIZE=900"), "250"));
    EXPECT_TRUE(comeca(c.dizer("RCPT TO:<cliente@exemplo.com>"), "250"));
    EXPECT_TRUE(comeca(c.dizer("RCPT TO:<copia@exemplo.com>"), "250"));
    EXPECT_TRUE(comeca(c.dizer("DATA"), "354"));
    c.enviar(kMensagem);
    EXPECT_TRUE(comeca(c.dizer("."), "250"));
    EXPECT_TRUE(comeca(c.dizer("QUIT"), "221"));

    const std::vector<ReceivedMessage> recebidas = sink.messages();
    ASSERT_EQ(recebidas.size(), 1u);
    const ReceivedMessage& m = recebidas.front();
    EXPECT_EQ(m.mailFrom, "loja@exemplo.com.br");
    EXPECT_EQ(m.recipients, (std::vector<std::string>{"cliente@exemplo.com", "copia@exemplo.com"}));
    EXPECT_EQ(m.user, "loja");
    EXPECT_FALSE(m.tls);
    EXPECT_NE(m.data.find("\r\n.linha com ponto\r\n"), std::string::npos);
    QFile arquivo(QString::fromStdString(m.file));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll().toStdString(), m.data);
    EXPECT_EQ(QFileInfo(arquivo).fileName(), "message-0001.eml");

    const MimeView vista = read_mime(m.data);
    EXPECT_EQ(vista.header("subject"), "Nota São Paulo");
    EXPECT_EQ(vista.text, "Olá, segue a nota\r\n.linha com ponto");
    ASSERT_EQ(vista.attachments.size(), 1u);
    EXPECT_EQ(vista.attachments[0].fileName, "nota ção.xml");
    EXPECT_EQ(vista.attachments[0].contentType, "application/xml");
    EXPECT_EQ(vista.attachments[0].content, "<nfe></nfe>");
    ASSERT_EQ(sink.refusals().size(), 4u);
    EXPECT_TRUE(comeca(sink.refusals()[2], "535"));
}

TEST(SmtpSink, WithACertificateOnlyStarttlsComesBeforeTls)
{
    QTemporaryDir pasta;
    fiscal::write_test_pki_files(pasta.path());
    SmtpSink::Config config;
    config.user = "loja";
    config.password = "s3nha";
    config.certificateFile = QDir(pasta.path()).filePath("server.pem").toStdString();
    config.keyFile = QDir(pasta.path()).filePath("server.key").toStdString();
    SmtpSink sink(config);
    ConversaSmtp c(sink.port());

    EXPECT_TRUE(comeca(c.resposta(), "220"));
    const std::string ehlo = c.dizer("EHLO caixa01");
    EXPECT_NE(ehlo.find("STARTTLS"), std::string::npos) << ehlo;
    EXPECT_EQ(ehlo.find("AUTH"), std::string::npos) << ehlo;
    EXPECT_TRUE(comeca(c.dizer("AUTH PLAIN " + b64(std::string("\0loja\0s3nha", 11))), "530"));
    EXPECT_TRUE(comeca(c.dizer("MAIL FROM:<loja@exemplo.com.br>"), "530"));
    EXPECT_TRUE(comeca(c.dizer("NOOP"), "250"));
    // Plaintext sent right behind STARTTLS would reach the secure session: the
    // sink hangs up instead.
    c.enviar("STARTTLS\r\nMAIL FROM:<x@y.z>\r\n");
    EXPECT_TRUE(comeca(c.resposta(), "220"));
    EXPECT_EQ(c.resposta(), "");
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace
} // namespace kv::sim::smtp::test
