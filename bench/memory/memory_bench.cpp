// The terminal's peak resident memory on the demo shop with 200,000
// generated products, on SQLite and, when the PG* environment names a
// server, on PostgreSQL: the sale screen as the program builds it, 300
// lines rung up by barcode from the keyboard, then the product search window
// opened on the whole list and filtered by two typed words. Each run is a
// child process of its own (this program with --terminal=FOLDER) on a copy
// of the demo's terminal folder, so that neither the benchmark's own memory
// nor an earlier run's counts, and the sale it leaves goes with the copy.

#include "log/kv_log.h"
#include "app/princ/frmprinc.h"
#include "app/princ/janelas_reais.h"
#include "app/startup/ativacao_terminal.h"
#include "bench/demo_shop/bench_demo.h"
#include "data/data_module.h"
#include "data/operators/scripted_password_prompt.h"
#include "payments/tef_indisponivel.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/launcher.h"
#include "platform/recording_text_printer.h"
#include "platform/scripted_alerts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace kv;

constexpr int kLinhas = 300;
const QString kOpcaoTerminal = QStringLiteral("--terminal=");

// VmHWM of /proc/self/status, in kB.
qint64 peak_resident_kb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    throw std::runtime_error("/proc/self/status has no VmHWM");
}

// 300 products with a barcode, no promotion and no scale code, spread over
// the shop, each rung up as one line.
QStringList barcodes(data::Connection& shop)
{
    QStringList out;
    for (const data::Row& row :
         shop.query(QStringLiteral("select barra from produtos where barra<>'' and apagado is not true "
                                   "and coalesce(codigo_balanca, 0)=0 and codigo not in (select codigo from ofertas) "
                                   "and codigo % 613 = 0 order by codigo limit ?"),
                    {kLinhas}))
        out << row.toString(QStringLiteral("barra"));
    if (out.size() != kLinhas)
        throw std::runtime_error("the shop has too few products to ring up");
    return out;
}

// The terminal as the program composes it, in the terminal folder given,
// with the alerts recorded: the shift is open and no password is asked.
class Terminal {
public:
    explicit Terminal(const QString& pasta)
        : dados_(pasta), host_(bench::kBenchComputer), funcionarios_(dados_.shared()),
          verificacao_(funcionarios_, alerts_), prompt_(verificacao_), log_(dados_.terminal_folder(), clock_, host_),
          ativacao_({dados_, clock_, host_, alerts_, prompt_, log_, {}}),
          nfce_(dados_, alerts_, clock_, host_, nullptr),
          cartao_({dados_.local(), dados_.shared(), alerts_, log_, clock_, impressora_, dados_.arquivos_dados(),
                   dados_.terminal_folder(), [this] { return ativacao_.sessao(); }},
                  std::make_unique<payments::TefIndisponivel>()),
          consultas_(dados_.local(), clock_, alerts_, {}),
          janelas_(ativacao_, dados_, alerts_, host_, clock_, launcher_, log_, nfce_, cartao_, consultas_),
          tela_(ativacao_, dados_, alerts_, log_, clock_, janelas_)
    {
        alerts_.set_unscripted_handler([this](const QString& pergunta) { perguntas_ << pergunta; });
    }

    void abrir()
    {
        tela_.showMaximized();
        QApplication::setActiveWindow(&tela_);
        if (!QTest::qWaitForWindowActive(&tela_))
            throw std::runtime_error("the sale screen did not become active");
        tela_.ativar();
        if (tela_.codigo_saida() != 0)
            falha("the sale screen did not become ready");
    }

    void vender_linhas()
    {
        for (const QString& barra : barcodes(dados_.shared())) {
            QTest::keyClicks(QApplication::focusWidget(), barra);
            for (int campo = 0; campo < 4; ++campo)  // code, quantity, price, discount
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        const int linhas = dados_.local().scalar(QStringLiteral("select count(*) from venda")).toInt();
        if (linhas != kLinhas)
            falha(QStringLiteral("the sale holds %1 lines").arg(linhas));
    }

    // An empty Enter in the code opens the search window on every product;
    // the words typed on its list filter it. The window closes with Esc once
    // the list shows them.
    int buscar_com_duas_palavras()
    {
        std::optional<int> linhas;
        bool fechouComEsc = true;
        QTimer aberta;  // runs inside the window's own event loop
        aberta.setInterval(10);
        QObject::connect(&aberta, &QTimer::timeout, [&] {
            auto* janela = QApplication::activeModalWidget();
            auto* lista = janela ? janela->findChild<QTableView*>(QStringLiteral("dbgridprod")) : nullptr;
            if (!lista || janela->objectName() != u"frmbuscaprod")
                return;
            aberta.stop();
            // Keys go to the list itself: an offscreen window need not take
            // the focus, and a key sent nowhere would leave it open for ever.
            QTest::keyClicks(lista, QStringLiteral("INOX PARAFUSO"));
            linhas = lista->model()->rowCount();
            QTest::keyClick(lista, Qt::Key_Escape);
            if (janela->isVisible()) {
                fechouComEsc = false;
                janela->close();
            }
        });
        aberta.start();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (!fechouComEsc)
            falha("Esc did not close the search window");
        if (!linhas || *linhas == 0)
            falha("the search window did not list the products");
        return *linhas;
    }

private:
    [[noreturn]] void falha(const QString& texto)
    {
        throw std::runtime_error(
            (texto + QStringLiteral(" (alerts: %1)").arg((alerts_.texts() + perguntas_).join(u" | "))).toStdString());
    }

    data::DataModule dados_;
    platform::SystemClock clock_;
    platform::FixedHostIdentity host_;
    platform::ScriptedAlerts alerts_;
    QStringList perguntas_;
    data::OperatorDirectory funcionarios_;
    data::PasswordCheck verificacao_;
    data::ScriptedPasswordPrompt prompt_;
    app::KvLog log_;
    app::AtivacaoTerminal ativacao_;
    platform::ProcessLauncher launcher_;
    app::NfceDoTerminal nfce_;
    platform::RecordingTextPrinter impressora_;
    // No card client: the figures are of the sale and the search.
    payments::CartaoDoTerminal cartao_;
    // No taxpayer consultation: the figures are of the sale and the search.
    remote::ConsultasCadastroReais consultas_;
    app::JanelasReais janelas_;
    app::Tfrmprinc tela_;
};

// The child: prints "rows N" and "peak_kb N" on success.
int measure(int argc, char** argv, const QString& pasta)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    QTextStream out(stdout);
    try {
        Terminal terminal(pasta);
        terminal.abrir();
        terminal.vender_linhas();
        out << "rows " << terminal.buscar_com_duas_palavras() << '\n';
    } catch (const std::exception& erro) {
        QTextStream(stderr) << erro.what() << '\n';
        return 1;
    }
    out << "peak_kb " << peak_resident_kb() << '\n';
    return 0;
}

std::unique_ptr<bench::BenchDemo> demos[2];

void peak_resident(benchmark::State& state, data::Engine engine)
{
    auto& demo = demos[engine == data::Engine::SQLite ? 0 : 1];
    if (!demo)
        demo = std::make_unique<bench::BenchDemo>(engine);
    qint64 peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copia;
        bench::copy_folder(demo->terminal(), copia.path());
        state.ResumeTiming();
        QProcess filho;
        filho.start(QCoreApplication::applicationFilePath(), {kOpcaoTerminal + copia.path()});
        if (!filho.waitForFinished(600000) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0) {
            const QString como = filho.exitStatus() == QProcess::CrashExit
                                     ? QStringLiteral("crashed")
                                     : QStringLiteral("exit %1").arg(filho.exitCode());
            const std::string erro =
                QStringLiteral("the terminal run failed (%1): %2").arg(como, filho.readAllStandardError()).toStdString();
            state.SkipWithError(erro.c_str());
            return;
        }
        for (const QByteArray& line : filho.readAllStandardOutput().split('\n')) {
            if (line.startsWith("peak_kb "))
                peakKb = line.mid(8).toLongLong();
        }
    }
    // Decimal megabytes, the figure the target is set in.
    state.counters["peak_MB"] = double(peakKb) * 1024 / 1e6;
}

void register_for(data::Engine engine, const std::string& name)
{
    benchmark::RegisterBenchmark(("PeakResidentSaleAndSearch/" + name).c_str(),
                                 [=](benchmark::State& s) { peak_resident(s, engine); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(kOpcaoTerminal))
            return measure(argc, argv, arg.mid(kOpcaoTerminal.size()));
    }
    QCoreApplication aplicacao(argc, argv);
    bench::run_on_both_engines(argc, argv, register_for);
    for (auto& demo : demos)
        demo.reset();
    return 0;
}
