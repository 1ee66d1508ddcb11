// Start-up to the ready sale screen on the demo shop with 200,000 generated
// products: the whole program run headless (process start, single-instance
// lock, data module, activation, closing), and the activation alone
// in-process. The shift is already open, as on any start after the first.

#include "log/kv_log.h"
#include "app/startup/ativacao_terminal.h"
#include "cash/turnos.h"
#include "data/data_module.h"
#include "data/operators/scripted_password_prompt.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/scripted_alerts.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace kv;

const QString kComputador = QStringLiteral("BENCHKV01");

QString bin(const QString& programa)
{
    return QDir(QStringLiteral(KV_BIN_DIR)).filePath(programa);
}

// The demo shop, made once for every benchmark of the run.
const QTemporaryDir& demo()
{
    static QTemporaryDir dir;
    static const bool pronto = [] {
        QProcess admin;
        admin.start(bin(QStringLiteral("kv-admin")), {QStringLiteral("demo"), QStringLiteral("--dir"), dir.path(),
                                                      QStringLiteral("--products"), QStringLiteral("200000")});
        if (!admin.waitForFinished(-1) || admin.exitCode() != 0) {
            std::fprintf(stderr, "kv-admin demo failed: %s\n", admin.readAllStandardError().constData());
            std::exit(1);
        }
        data::DataModule dados(QDir(dir.path()).filePath(QStringLiteral("terminal")));
        const platform::SystemClock clock;
        const platform::FixedHostIdentity host(kComputador);
        cash::Turnos(dados.shared(), clock, host).abrir_turno(1);
        return true;
    }();
    (void)pronto;
    return dir;
}

QString terminal()
{
    return QDir(demo().path()).filePath(QStringLiteral("terminal"));
}

void BM_ProgramaAteTelaPronta(benchmark::State& state)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("KV_COMPUTER_NAME"), kComputador);
    ambiente.insert(QStringLiteral("KV_EXIT_WHEN_READY"), QStringLiteral("1"));
    const QString pasta = terminal();
    for (auto _ : state) {
        QProcess voridu;
        voridu.setProcessEnvironment(ambiente);
        voridu.setWorkingDirectory(pasta);
        voridu.start(bin(QStringLiteral("voridu")), {});
        if (!voridu.waitForFinished(60000) || voridu.exitCode() != 0) {
            state.SkipWithError("voridu did not reach the ready sale screen");
            break;
        }
    }
}
BENCHMARK(BM_ProgramaAteTelaPronta)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AberturaEAtivacao(benchmark::State& state)
{
    const QString pasta = terminal();
    const platform::SystemClock clock;
    const platform::FixedHostIdentity host(kComputador);
    for (auto _ : state) {
        data::DataModule dados(pasta);
        platform::ScriptedAlerts alerts;
        data::OperatorDirectory funcionarios(dados.shared());
        data::PasswordCheck verificacao(funcionarios, alerts);
        data::ScriptedPasswordPrompt prompt(verificacao);
        app::KvLog log(dados.terminalFolder(), clock, host);
        app::AtivacaoTerminal ativacao({dados, clock, host, alerts, prompt, log, {}});
        if (ativacao.ativar() != app::AtivacaoTerminal::Resultado::Pronta) {
            state.SkipWithError("activation did not reach the ready sale screen");
            break;
        }
    }
}
BENCHMARK(BM_AberturaEAtivacao)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    demo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
