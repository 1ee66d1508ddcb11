#include "support/ensure_application.h"
#include "tests/sim/printer/cupom_de_exemplo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::sim::impressora::test {
namespace {

const QString kPrograma = QStringLiteral(KV_BIN_DIR "/kv-printer-sim");

QString proxima_linha(QProcess& simulador)
{
    while (!simulador.canReadLine())
        if (!simulador.waitForReadyRead(20000))
            return QString();
    return QString::fromUtf8(simulador.readLine()).trimmed();
}

// Starts the simulator on a free port; the port it took, or 0.
int iniciar(QProcess& simulador, const QString& pasta)
{
    simulador.start(kPrograma, {"--port", "0", "--out", pasta, "--idle-ms", "2000"});
    static const QRegularExpression escuta(R"(^kv-printer-sim listening on 127\.0\.0\.1:(\d+), jobs in )");
    const QString banner = proxima_linha(simulador);
    const auto achado = escuta.match(banner);
    EXPECT_TRUE(achado.hasMatch()) << banner.toStdString();
    return achado.captured(1).toInt();
}

// As a terminal prints to a network printer: connect, write, close (or,
// with `manter_aberta`, leave the connection to the caller).
int enviar(int porta, const QByteArray& trabalho, bool manter_aberta = false)
{
    const int conexao = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(uint16_t(porta));
    EXPECT_EQ(::connect(conexao, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    EXPECT_EQ(::send(conexao, trabalho.constData(), trabalho.size(), MSG_NOSIGNAL), trabalho.size());
    if (manter_aberta)
        return conexao;
    ::close(conexao);
    return -1;
}

QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

int terminar(QProcess& simulador)
{
    simulador.terminate();
    EXPECT_TRUE(simulador.waitForFinished(10000));
    EXPECT_EQ(simulador.exitStatus(), QProcess::NormalExit);
    return simulador.exitCode();
}

TEST(KvPrinterSim, KeepsEveryJobAsBytesAndPictureUntilTerminated)
{
    kv::test::ensure_application();
    QTemporaryDir pasta;
    const QString saida = pasta.filePath("impressora");
    QProcess simulador;
    const int porta = iniciar(simulador, saida);
    ASSERT_GT(porta, 0);

    enviar(porta, cupom_de_exemplo());
    EXPECT_EQ(proxima_linha(simulador),
              "job-0001 (" + QString::number(cupom_de_exemplo().size())
                  + " bytes): 9 lines, 1 cut, 1 bar code, 1 QR code, 1 drawer pulse");
    // Two copies in one connection: one job each.
    const QByteArray via = "segunda via\n" + bytes({0x1D, 'V', 0});
    enviar(porta, via + via);
    EXPECT_EQ(proxima_linha(simulador), "job-0002 (15 bytes): 1 line, 1 cut");
    EXPECT_EQ(proxima_linha(simulador), "job-0003 (15 bytes): 1 line, 1 cut");
    // A sender that keeps the connection open gets its job after the pause.
    const int aberta = enviar(porta, "aberta\n", true);
    EXPECT_EQ(proxima_linha(simulador), "job-0004 (7 bytes): 1 line");
    ::close(aberta);
    EXPECT_EQ(terminar(simulador), 0);

    EXPECT_EQ(conteudo(saida + "/job-0001.bin"), cupom_de_exemplo());
    EXPECT_EQ(conteudo(saida + "/job-0003.bin"), via);
    const QImage papel(saida + "/job-0001.png");
    EXPECT_EQ(papel.width(), 640);
    EXPECT_GT(papel.height(), 400);

    // A restart in the same folder overwrites nothing.
    const int outra_porta = iniciar(simulador, saida);
    ASSERT_GT(outra_porta, 0);
    enviar(outra_porta, "\x1b@" "teste\n");
    EXPECT_EQ(proxima_linha(simulador), "job-0005 (8 bytes): 1 line");
    EXPECT_EQ(terminar(simulador), 0);
    EXPECT_EQ(QDir(saida).entryList(QDir::Files).size(), 10);
}

TEST(KvPrinterSim, RefusesBadOptionsAndATakenPort)
{
    kv::test::ensure_application();
    QTemporaryDir pasta;
    const QStringList opcoes_ruins[] = {
        {"--port", "9100"},
        {"--out", pasta.path()},
        {"--port", "70000", "--out", pasta.path()},
        {"--port", "91x", "--out", pasta.path()},
        {"--port"},
    };
    for (const QStringList& opcoes : opcoes_ruins) {
        QProcess simulador;
        simulador.start(kPrograma, opcoes);
        ASSERT_TRUE(simulador.waitForFinished(10000)) << opcoes.join(' ').toStdString();
        EXPECT_EQ(simulador.exitCode(), 2) << opcoes.join(' ').toStdString();
        EXPECT_TRUE(simulador.readAllStandardError().contains("usage: kv-printer-sim"));
    }

    QProcess primeiro;
    const int porta = iniciar(primeiro, pasta.path());
    ASSERT_GT(porta, 0);
    QProcess segundo;
    segundo.start(kPrograma, {"--port", QString::number(porta), "--out", pasta.path()});
    ASSERT_TRUE(segundo.waitForFinished(10000));
    EXPECT_EQ(segundo.exitCode(), 1);
    EXPECT_TRUE(segundo.readAllStandardError().contains("cannot listen on 127.0.0.1:" + QByteArray::number(porta)));
    EXPECT_EQ(terminar(primeiro), 0);
}

} // namespace
} // namespace kv::sim::impressora::test
