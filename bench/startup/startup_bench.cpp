// Start-up to the ready sale screen on the demo shop with 200,000 generated
// products, on SQLite and, when the PG* environment names a server, on
// PostgreSQL: the whole program run headless (process start, single-instance
// lock, data module, activation, closing), and the activation alone
// in-process. The shift is already open, as on any start after the first.

#include "log/kv_log.h"
#include "app/startup/ativacao_terminal.h"
#include "bench/demo_shop/bench_demo.h"
#include "data/data_module.h"
#include "data/operators/scripted_password_prompt.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/scripted_alerts.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kv;

// One demo per engine (index 0 SQLite, 1 PostgreSQL). Each is kept for the whole run, so the
// 200,000-product shop is built once, and main resets them before the application object goes
// away.
std::unique_ptr<bench::BenchDemo> demos[2];

// Builds the demo on first use. Every caller asks before its timed loop, so building the shop is
// never measured.
const QString& terminal_on(data::Engine engine)
{
    auto& demo = demos[engine == data::Engine::SQLite ? 0 : 1];
    if (!demo)
        demo = std::make_unique<bench::BenchDemo>(engine);
    return demo->terminal();
}

void program_to_ready_screen(benchmark::State& state, data::Engine engine)
{
    // The program runs headless and sees the bench computer's name. KV_EXIT_WHEN_READY is set
    // because the loop waits for each run to finish by itself.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("KV_COMPUTER_NAME"), bench::kBenchComputer);
    ambiente.insert(QStringLiteral("KV_EXIT_WHEN_READY"), QStringLiteral("1"));
    const QString pasta = terminal_on(engine);
    const QString programa = QDir(QStringLiteral(KV_BIN_DIR)).filePath(QStringLiteral("voridu"));
    for (auto _ : state) {
        // A new process on every iteration, so each measurement includes a full process start and
        // closing.
        QProcess voridu;
        voridu.setProcessEnvironment(ambiente);
        voridu.setWorkingDirectory(pasta);
        voridu.start(programa, {});
        // A run that takes longer than 60 s, or exits with a non-zero code, stops the benchmark
        // and reports the program's stderr.
        if (!voridu.waitForFinished(60000) || voridu.exitCode() != 0) {
            // The message is kept in a named string because SkipWithError receives only its
            // c_str().
            const std::string erro =
                ("voridu did not reach the ready sale screen: " + voridu.readAllStandardError()).toStdString();
            state.SkipWithError(erro.c_str());
            break;
        }
    }
}

void opening_and_activation(benchmark::State& state, data::Engine engine)
{
    const QString pasta = terminal_on(engine);
    const platform::SystemClock clock;
    const platform::FixedHostIdentity host(bench::kBenchComputer);
    // Everything is built inside the loop and destroyed at the end of each iteration, so opening,
    // activating and closing are all measured.
    for (auto _ : state) {
        data::DataModule dados(pasta);
        platform::ScriptedAlerts alerts;
        data::OperatorDirectory funcionarios(dados.shared());
        data::PasswordCheck verificacao(funcionarios, alerts);
        data::ScriptedPasswordPrompt prompt(verificacao);
        app::KvLog log(dados.terminal_folder(), clock, host);
        app::AtivacaoTerminal ativacao({dados, clock, host, alerts, prompt, log, {}});
        // Any result other than Pronta is a failure.
        if (ativacao.ativar() != app::AtivacaoTerminal::Resultado::Pronta) {
            state.SkipWithError("activation did not reach the ready sale screen");
            break;
        }
    }
}

void register_for(data::Engine engine, const std::string& name)
{
    // Real time is used because the CPU time of this process does not count the time the child
    // process spends working.
    benchmark::RegisterBenchmark(("ProgramaAteTelaPronta/" + name).c_str(),
                                 [=](benchmark::State& s) { program_to_ready_screen(s, engine); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("AberturaEAtivacao/" + name).c_str(),
                                 [=](benchmark::State& s) { opening_and_activation(s, engine); })
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    bench::run_on_both_engines(argc, argv, register_for);
    for (auto& demo : demos)
        demo.reset();
    return 0;
}
