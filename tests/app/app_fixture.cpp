/*
 * Helpers the app tests share. They run programs from the build's bin folder with time limits, and
 * build a demo shop in a temporary folder through kv-admin or a caller's own set-up. They also
 * open that shop's databases, prepare an environment for headless terminal runs, keep a file
 * server running for the life of an object, and read a terminal's log files back as lines.
 */
#include "tests/app/app_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kv::app::test {

Execucao executar(const QString& programa, const QStringList& argumentos, const QString& pasta,
                  const QProcessEnvironment& ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    if (!pasta.isEmpty())
        processo.setWorkingDirectory(pasta);
    processo.start(QDir(QStringLiteral(KV_BIN_DIR)).filePath(programa), argumentos);
    Execucao execucao;
    // The program gets 10 s to start and 30 s to run. On either timeout the test fails, the
    // process is killed and reaped, and the default Execucao comes back with codigo -1 and normal
    // false.
    if (!processo.waitForStarted(10000) || !processo.waitForFinished(30000)) {
        ADD_FAILURE() << programa.toStdString() << " did not run to its end: " << processo.errorString().toStdString();
        processo.kill();
        processo.waitForFinished();
        return execucao;
    }
    execucao.codigo = processo.exitCode();
    execucao.normal = processo.exitStatus() == QProcess::NormalExit;
    execucao.saida = QString::fromUtf8(processo.readAllStandardOutput());
    execucao.erro = QString::fromUtf8(processo.readAllStandardError());
    return execucao;
}

DemoShop::DemoShop(const std::function<void(const QString& raiz)>& montar)
{
    // A caller's set-up replaces kv-admin entirely, and nothing it builds is checked here.
    if (montar) {
        montar(dir_.path());
        return;
    }
    const Execucao demo = executar(QStringLiteral("kv-admin"), {QStringLiteral("demo"), QStringLiteral("--dir"), dir_.path()});
    if (demo.codigo != 0)
        ADD_FAILURE() << "kv-admin demo: " << demo.erro.toStdString();
}

data::Connection DemoShop::abrir_local() const
{
    return data::Connection::open_sqlite(QDir(terminal()).filePath(QStringLiteral("local.db")));
}

data::Connection DemoShop::abrir_loja() const
{
    data::SqliteOptions opcoes;
    // The shop database is opened with write-ahead logging turned on.
    opcoes.writeAheadLog = true;
    return data::Connection::open_sqlite(QDir(dados()).filePath(QStringLiteral("dados.db")), opcoes);
}

QProcessEnvironment ambiente_terminal(const QString& computador, bool sairQuandoPronto)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("KV_COMPUTER_NAME"), computador);
    // The demo shop takes cards by TEF: as scripts/demo does, the card
    // client is played by its simulator, its state in a folder of its own.
    const QString tef = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-tef-") + computador);
    QDir().mkpath(tef);
    ambiente.insert(QStringLiteral("KV_TEF_SIMULADOR"), tef);
    // The variable is removed, not just left unset, because the environment starts as a copy of
    // the system's, which may already carry it.
    if (sairQuandoPronto)
        ambiente.insert(QStringLiteral("KV_EXIT_WHEN_READY"), QStringLiteral("1"));
    else
        ambiente.remove(QStringLiteral("KV_EXIT_WHEN_READY"));
    return ambiente;
}

ServicoDeArquivos::ServicoDeArquivos(const QString& pasta, const QString& nome)
{
    // It speaks on its standard error, which the waits below must read.
    processo_.setReadChannel(QProcess::StandardError);
    processo_.start(QDir(QStringLiteral(KV_BIN_DIR)).filePath(QStringLiteral("kv-fileserver")),
                    {QStringLiteral("--root"), pasta, QStringLiteral("--name"), nome, QStringLiteral("--allow"),
                     QStringLiteral("127.0.0.1"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("--port"), QStringLiteral("0")});
    // It names the port it got in its first line.
    static const QRegularExpression porta(QStringLiteral(" em 127\\.0\\.0\\.1:(\\d+) "));
    QByteArray saida;
    // Output is gathered over waits of 10 s until the pattern matches, so a port line split across
    // reads still matches once the rest arrives. If output stops first, the test fails and porta_
    // stays 0.
    while (processo_.waitForReadyRead(10000)) {
        saida += processo_.readAllStandardError();
        if (const auto achada = porta.match(QString::fromUtf8(saida)); achada.hasMatch()) {
            porta_ = achada.captured(1).toInt();
            return;
        }
    }
    ADD_FAILURE() << "kv-fileserver did not start: " << saida.toStdString();
}

ServicoDeArquivos::~ServicoDeArquivos()
{
    processo_.terminate();
    processo_.waitForFinished(5000);
}

QStringList linhas_do_log(const QString& terminal)
{
    QStringList linhas;
    const QDir pasta(QDir(terminal).filePath(QStringLiteral("dez_log")));
    // Files are read in name order and their lines concatenated. Files that fail to open are
    // skipped without a word, and blank lines are dropped.
    for (const QString& nome : pasta.entryList({QStringLiteral("KV_log_*.txt")}, QDir::Files, QDir::Name)) {
        QFile arquivo(pasta.filePath(nome));
        if (arquivo.open(QIODevice::ReadOnly))
            linhas += QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    return linhas;
}

} // namespace kv::app::test
