// The product search on the demo shop with 200,000 generated products: the
// window's list refreshed after the operator typed two words, on SQLite and,
// when the PG* environment names a server, on PostgreSQL. Words in an order
// no description begins with filter the list by the text search; words a
// description begins with position it.

#include "bench/demo_shop/bench_demo.h"
#include "data/data_module.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/scripted_alerts.h"
#include "sale/screens/frmbuscaprod.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using namespace kv;

constexpr std::array filtering = {"INOX PARAFUSO", "LIGHT SUCO", "PREMIUM LAMPADA", "ZINCADO PORCA",
                                  "GRANDE ESCOVA", "NATURAL CHA", "FLEXIVEL MANGUEIRA", "1KG BISCOITO"};
constexpr std::array positioning = {"PARAFUSO INOX", "SUCO LIGHT", "LAMPADA PREMIUM", "PORCA ZINCADO",
                                    "ESCOVA GRANDE", "CHA NATURAL", "MANGUEIRA FLEXIVEL", "BISCOITO INTEGRAL"};

// The search window open on the demo shop.
class Search {
public:
    explicit Search(data::Engine engine)
        : demo_(engine), dados_(demo_.terminal())
    {
        contexto_.emplace(sale::ContextoBusca{dados_.shared(), alerts_, host_, clock_, dados_.arquivos_dados(), 1, dados_.pasta_dados(),
                                              dados_.terminal_folder(), false, {}, {}});
        janela_ = std::make_unique<sale::Tfrmbuscaprod>(*contexto_, std::nullopt, 0);
        procura_ = janela_->findChild<QLineEdit*>("edtprocura");
        lista_ = janela_->findChild<QTableView*>("dbgridprod");
    }


    // The text as the last key left it; the rows the list then holds.
    int type(const char* text)
    {
        procura_->setText(QString::fromLatin1(text));
        if (!alerts_.texts().isEmpty())
            throw std::runtime_error("the search showed a message");
        return lista_->model()->rowCount();
    }

private:
    bench::BenchDemo demo_;
    data::DataModule dados_;
    platform::ScriptedAlerts alerts_;
    platform::FixedHostIdentity host_{bench::kBenchComputer};
    platform::SystemClock clock_;
    std::optional<sale::ContextoBusca> contexto_;
    std::unique_ptr<sale::Tfrmbuscaprod> janela_;
    QLineEdit* procura_ = nullptr;
    QTableView* lista_ = nullptr;
};

std::unique_ptr<Search> searches[2];

Search& search_for(data::Engine engine)
{
    auto& search = searches[engine == data::Engine::SQLite ? 0 : 1];
    if (!search)
        search = std::make_unique<Search>(engine);
    return *search;
}

template <std::size_t N>
void two_words(benchmark::State& state, data::Engine engine, const std::array<const char*, N>& texts)
{
    Search& search = search_for(engine);
    std::size_t i = 0;
    int rows = 0;
    for (auto _ : state) {
        rows = search.type(texts[i++ % N]);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void register_for(data::Engine engine, const std::string& name)
{
    benchmark::RegisterBenchmark(("TwoWordTextFilter/" + name).c_str(),
                                 [=](benchmark::State& s) { two_words(s, engine, filtering); })
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("TwoWordPositioning/" + name).c_str(),
                                 [=](benchmark::State& s) { two_words(s, engine, positioning); })
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::run_on_both_engines(argc, argv, register_for);
    for (auto& search : searches)
        search.reset();
    return 0;
}
