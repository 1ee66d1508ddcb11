// The CUPS route against a print server of the test's own: its configuration,
// spool and queues in a temporary folder, reached through a socket there, so
// the computer's printers are never touched.

#include "platform/cups_printer_list.h"
#include "platform/system_raw_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

namespace kv::platform {
namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");

void escrever(const QString& caminho, const QByteArray& texto, QFile::Permissions permissoes = {})
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(texto);
    f.close();
    if (permissoes)
        f.setPermissions(permissoes);
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CupsRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(kCupsd))
            GTEST_SKIP() << "no CUPS server on this computer";
        ASSERT_TRUE(dir.isValid());
        const QString root = dir.path();
        for (const char* pasta : {"spool", "cache", "state", "log", "bin/backend", "saida"})
            ASSERT_TRUE(QDir(root).mkpath(pasta));
        // The server runs its own programs from ServerBin; the queues' device
        // is a backend that appends each job to the file its URI names and
        // keeps the job's title beside it.
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root + "/bin/daemon"));
        escrever(root + "/bin/backend/kvarquivo",
                 "#!/bin/sh\n"
                 "if [ $# -eq 0 ]; then echo 'file kvarquivo \"Unknown\" \"Arquivo\"'; exit 0; fi\n"
                 "arquivo=\"${DEVICE_URI#kvarquivo:}\"\n"
                 "printf '%s' \"$3\" > \"$arquivo.titulo\"\n"
                 "cat \"${6:-/dev/stdin}\" >> \"$arquivo\"\n",
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray r = root.toUtf8();
        escrever(root + "/cups-files.conf",
                 "ServerRoot " + r + "\nServerBin " + r + "/bin\nRequestRoot " + r + "/spool\nTempDir " + r +
                     "/spool\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nErrorLog " + r +
                     "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r + "/log/page_log\n");
        socket = root + "/cups.sock";
        escrever(root + "/cupsd.conf", "Listen " + socket.toUtf8() +
                                           "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        cupsd.start(kCupsd, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        ASSERT_TRUE(cupsd.waitForStarted());
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QFile::exists(socket)) << ler(root + "/log/error_log").toStdString();
        cupsSetServer(socket.toUtf8().constData());
    }

    void TearDown() override
    {
        cupsSetServer(nullptr);
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            cupsd.waitForFinished(5000);
        }
    }

    QString criar_fila(const QString& nome)
    {
        const QString saida = dir.filePath("saida/" + nome + ".prn");
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"), {"-h", socket, "-p", nome, "-E", "-v", "kvarquivo:" + saida});
        EXPECT_TRUE(lpadmin.waitForFinished(10000));
        EXPECT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
        return saida;
    }

    // What the queue's device received once the job is done.
    QByteArray impresso(const QString& saida)
    {
        for (int i = 0; i < 200 && !QFile::exists(saida + ".titulo"); ++i)
            QThread::msleep(50);
        QThread::msleep(100);
        return ler(saida);
    }

    QTemporaryDir dir;
    QProcess cupsd;
    QString socket;
};

TEST_F(CupsRoute, PrintsARawJobUnderItsNameOnTheQueue)
{
    const QString saida = criar_fila(QStringLiteral("Balcao"));
    const QByteArray bytes("\x1b@Caf\xe9\r\n\x1dV\x00\x1bp\x00\x19\xfa", 15);
    SystemRawPrinter().print({QStringLiteral("Balcao"), QStringLiteral("KV - DANFCE - NFC-e"), bytes});
    EXPECT_EQ(impresso(saida), bytes);
    EXPECT_EQ(ler(saida + ".titulo"), "KV - DANFCE - NFC-e");
}

TEST_F(CupsRoute, AQueueTheServerDoesNotKnowIsNotFound)
{
    criar_fila(QStringLiteral("Balcao"));
    try {
        SystemRawPrinter().print({QStringLiteral("Cozinha"), QStringLiteral("Kalvora"), "x"});
        ADD_FAILURE() << "an unknown queue took the job";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), kImpressoraNaoEncontrada);
    }
}

TEST_F(CupsRoute, ListsTheServersQueues)
{
    criar_fila(QStringLiteral("Etiquetas"));
    criar_fila(QStringLiteral("Balcao"));
    EXPECT_EQ(CupsPrinterList().printers(), QStringList({"Balcao", "Etiquetas"}));
}

} // namespace
} // namespace kv::platform
