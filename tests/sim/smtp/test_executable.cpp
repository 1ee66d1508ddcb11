#include "tests/sim/smtp/conversa_smtp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::sim::smtp::test {
namespace {

const QString kPrograma = QStringLiteral(KV_BIN_DIR "/kv-smtp-sim");

QString proxima_linha(QProcess& simulador)
{
    while (!simulador.canReadLine())
        if (!simulador.waitForReadyRead(20000))
            return QString();
    return QString::fromUtf8(simulador.readLine()).trimmed();
}

TEST(KvSmtpSim, KeepsEachMessageInItsFolderUntilTerminated)
{
    QTemporaryDir pasta;
    const QString saida = pasta.filePath("emails");
    QProcess simulador;
    simulador.start(kPrograma, {"--port", "0", "--out", saida});
    static const QRegularExpression escuta(R"(^kv-smtp-sim listening on 127\.0\.0\.1:(\d+), messages in )");
    const QString banner = proxima_linha(simulador);
    const auto achado = escuta.match(banner);
    ASSERT_TRUE(achado.hasMatch()) << banner.toStdString();
    {
        ConversaSmtp c(achado.captured(1).toInt());
        c.resposta();
        c.dizer("HELO caixa01");
        c.dizer("MAIL FROM:<loja@exemplo.com.br>");
        c.dizer("RCPT TO:<cliente@exemplo.com>");
        c.dizer("DATA");
        c.enviar("Subject: Teste\r\n\r\nCorpo\r\n");
        EXPECT_EQ(c.dizer(".").substr(0, 3), "250");
        c.dizer("QUIT");
    }
    const QString linha = proxima_linha(simulador);
    const QString arquivo = QDir(saida).filePath("message-0001.eml");
    EXPECT_EQ(linha, arquivo + " from loja@exemplo.com.br to cliente@exemplo.com: Teste (0 attachments)");
    QFile eml(arquivo);
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    EXPECT_EQ(eml.readAll(), "Subject: Teste\r\n\r\nCorpo\r\n");

    simulador.terminate();
    ASSERT_TRUE(simulador.waitForFinished(10000));
    EXPECT_EQ(simulador.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulador.exitCode(), 0);
}

TEST(KvSmtpSim, RefusesAnIncompleteCommandLine)
{
    for (const QStringList& argumentos : {QStringList{"--port", "0"}, QStringList{"--port", "0", "--out", "x", "--implicit-tls"},
                                          QStringList{"--port", "x", "--out", "y"}}) {
        QProcess simulador;
        simulador.start(kPrograma, argumentos);
        ASSERT_TRUE(simulador.waitForFinished(10000));
        EXPECT_EQ(simulador.exitCode(), 2) << argumentos.join(' ').toStdString();
    }
}

} // namespace
} // namespace kv::sim::smtp::test
