// The counter's figures on a 200,000-product demo shop, on SQLite and, when
// the PG* environment names a server, on PostgreSQL:
//
//   BM_ItemEntry/plain_script/<engine>    the bare statements a scanned line
//                                         needs: the product by its barcode,
//                                         the line inserted (a synced local
//                                         commit), the sale's totals;
//   BM_ItemEntry/scan_and_store/<engine>  the same barcode resolved by item
//                                         entry and its line stored as the
//                                         sale screen stores it, with soma;
//   WordsToSearchList/<engine>            words typed in the code field up
//                                         to the first page of the search
//                                         window;
//   SomaOf300Lines/<engine>               the totals of a 300-line sale.

#include "data/operators/operator_session.h"
#include "data/operators/scripted_password_prompt.h"
#include "platform/clock.h"
#include "platform/scripted_alerts.h"
#include "sale/entrada_de_item.h"
#include "sale/product_lookup.h"
#include "sale/venda_em_curso.h"
#include "support/pg_scratch.h"
#include "tools/kv-admin/admin/demo_shop.h"
#include "tools/kv-admin/admin/product_generator.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace kv;

constexpr int productCount = 200000;
constexpr int linesPerSale = 300;

// A demo shop and a terminal that points at it, with no passwords asked.
class Counter {
public:
    explicit Counter(data::Engine engine)
    {
        const admin::DemoOptions options{QDate::currentDate(), productCount};
        const QString terminalDir = QDir(dir_.path()).filePath("terminal");
        admin::ShopLocation location;
        if (engine == data::Engine::PostgreSQL) {
            pg_ = std::make_unique<test::PgScratch>();
            admin::init_shop_postgres(pg_->conninfo(), false,
                                    [&](data::Connection& shop) { admin::fill_demo_shop(shop, options); });
            shop_.emplace(data::Connection::open_postgres(pg_->conninfo()));
            shop_->exec("analyze");
            // The benchmark opens the shop itself: the terminal's `path` only
            // names the server, without the scratch password (longer than the
            // setting holds).
            location.conninfo = QString("host=%1 port=%2 user=%3 dbname=%4 sslmode=disable")
                                    .arg(pg_->host())
                                    .arg(pg_->port())
                                    .arg(pg_->user(), pg_->database());
            QDir().mkpath(terminalDir);
            admin::init_terminal(terminalDir, location, false, admin::fill_demo_terminal);
        } else {
            admin::create_demo(dir_.path(), options, false);
            shop_.emplace(admin::open_shop_dir(QDir(dir_.path()).filePath("dados")));
        }
        terminal_.emplace(admin::open_terminal_dir(terminalDir));
        directory_.emplace(*shop_);
        check_.emplace(*directory_, alerts_);
        prompt_.emplace(*check_);
        operador_.emplace(*directory_, *prompt_, false);
        venda_.emplace(*terminal_, *operador_, alerts_, clock_);
        entrada_.emplace(*shop_, *venda_, *operador_, alerts_, clock_,
                         sale::le_configuracao_entrada(*terminal_, *shop_));
    }

    // One scanned barcode, stored as the screen stores it.
    void scan(int product)
    {
        const sale::Resolucao r = entrada_->resolve(admin::generated_product(product).barra, 0);
        if (r.acao != sale::Acao::ItemPreenchido || !venda_->grava_item())
            throw std::runtime_error("the barcode was not rung up");
    }

    // The same line with nothing around its statements.
    void plain_scan(int product)
    {
        const std::optional<data::Row> p = shop_->query_row(
            "select codigo, ref, descricao, un, venda, custo, qtde from produtos where barra=? limit 1",
            {admin::generated_product(product).barra});
        if (!p)
            throw std::runtime_error("the barcode names no product");
        const double venda = p->toDouble("venda");
        terminal_->exec("insert into venda (codigo, ref, descricao, un, estoque, qtde, valor, descontop, liquidou, "
                        "liquido, bruto, preco, minimo, desconto, custo, promocao, codigo_atendente, "
                        "codigo_vendedor, tipo, devolucao, devolucao_fornecedor) "
                        "values (?,?,?,?,?,1,?,0,?,?,?,?,?,0,?,?,0,0,0,?,?)",
                        {p->value("codigo"), p->value("ref"), p->value("descricao"), p->value("un"),
                         p->value("qtde"), venda, venda, venda, venda, venda, venda, p->value("custo"), false,
                         false, false});
        benchmark::DoNotOptimize(terminal_->query_row(
            "select sum(bruto), sum(liquido), sum(qtde*desconto), sum(qtde*minimo) from venda "
            "where devolucao is not true and devolucao_fornecedor is not true"));
    }

    // Words typed in the code field: the search window's filter and the
    // first page of its list.
    size_t search(const QString& words)
    {
        const sale::Resolucao r = entrada_->resolve(words, 0);
        if (r.acao != sale::Acao::AbrirBusca || !r.filtro)
            throw std::runtime_error("the words did not open the search window");
        return sale::ProductLookup(*shop_).lista(*r.filtro, sale::OrdemBusca::Descricao, 50).size();
    }

    sale::VendaEmCurso& venda() { return *venda_; }
    platform::ScriptedAlerts& alerts() { return alerts_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<test::PgScratch> pg_;
    std::optional<data::Connection> shop_;
    std::optional<data::Connection> terminal_;
    platform::SystemClock clock_;
    platform::ScriptedAlerts alerts_;
    std::optional<data::OperatorDirectory> directory_;
    std::optional<data::PasswordCheck> check_;
    std::optional<data::ScriptedPasswordPrompt> prompt_;
    std::optional<data::OperatorSession> operador_;
    std::optional<sale::VendaEmCurso> venda_;
    std::optional<sale::EntradaDeItem> entrada_;
};

std::unique_ptr<Counter> counters[2];

Counter& counter_for(data::Engine engine)
{
    auto& counter = counters[engine == data::Engine::SQLite ? 0 : 1];
    if (!counter)
        counter = std::make_unique<Counter>(engine);
    return *counter;
}

// Sales of up to a hundred lines, as at a busy counter, each line stored by
// `store`.
template <typename Store>
void lines_of_sales(benchmark::State& state, Counter& counter, Store store)
{
    counter.venda().limpa_venda();
    int i = 0;
    for (auto _ : state) {
        if (i % 100 == 0) {
            state.PauseTiming();
            counter.venda().limpa_venda();
            counter.alerts().clear();
            state.ResumeTiming();
        }
        store((i++ * 7919) % productCount);
    }
}

void scan_and_store(benchmark::State& state, data::Engine engine)
{
    Counter& counter = counter_for(engine);
    lines_of_sales(state, counter, [&](int product) { counter.scan(product); });
}

void plain_script(benchmark::State& state, data::Engine engine)
{
    Counter& counter = counter_for(engine);
    lines_of_sales(state, counter, [&](int product) { counter.plain_scan(product); });
}

void words_to_search_list(benchmark::State& state, data::Engine engine)
{
    Counter& counter = counter_for(engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(counter.search(QStringLiteral("ARROZ BRANCO")));
}

void totals_of300_lines(benchmark::State& state, data::Engine engine)
{
    Counter& counter = counter_for(engine);
    counter.venda().limpa_venda();
    for (int i = 0; i < linesPerSale; ++i)
        counter.scan((i * 104729) % productCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(counter.venda().soma().aPagar);
}

void register_for(data::Engine engine, const char* name)
{
    benchmark::RegisterBenchmark((std::string("BM_ItemEntry/plain_script/") + name).c_str(), plain_script, engine)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_ItemEntry/scan_and_store/") + name).c_str(), scan_and_store, engine)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("WordsToSearchList/") + name).c_str(), words_to_search_list, engine)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("SomaOf300Lines/") + name).c_str(), totals_of300_lines, engine)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    register_for(data::Engine::SQLite, "SQLite");
    if (test::postgres_available())
        register_for(data::Engine::PostgreSQL, "PostgreSQL");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& counter : counters)
        counter.reset();
    return 0;
}
