// Shop-sized figures: importing 200,000 products, finding one by barcode and
// the two-word prefix search of the sale screen, on SQLite and, when the PG*
// environment names a server, on PostgreSQL.

#include "data/catalogue/text_search.h"
#include "support/pg_scratch.h"
#include "tools/kv-admin/admin/product_generator.h"
#include "tools/kv-admin/admin/import_rules.h"
#include "tools/kv-admin/admin/table_import.h"
#include "tools/kv-admin/admin/shop_init.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace kv;

// Shared by the CSV generator, the import check and the items-per-second figure; barcode_lookup
// takes its indexes modulo this count, so every barcode it asks for was imported.
constexpr int productCount = 200000;

// The same 200,000 products as a CSV file.
const QByteArray& products_csv()
{
    // A function-local static built on first call, so generating 200,000 rows costs nothing inside
    // a timed loop; import_products calls this once before its loop for that reason. The header
    // names the ten semicolon-separated columns each line fills.
    static const QByteArray csv = [] {
        QByteArray out = "ref;barra;descricao;marca;un;ncm;linha;venda;custo;qtde\n";
        for (int i = 0; i < productCount; ++i) {
            const admin::DemoProduct p = admin::generated_product(i);
            // The first arg call fills %1 to %7 with the text fields, and each later call fills
            // the lowest placeholder left, so venda, custo and qtde land in %8, %9 and %10; prices
            // get two decimals, e.g. 12.5 becomes "12.50".
            out += QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8;%9;%10\n")
                       .arg(p.ref, p.barra, p.descricao, p.marca, p.un, p.ncm, p.linha)
                       .arg(p.venda, 0, 'f', 2)
                       .arg(p.custo, 0, 'f', 2)
                       .arg(p.qtde)
                       .toUtf8();
        }
        return out;
    }();
    return csv;
}

// An empty shop on one engine.
class BenchShop {
public:
    // On PostgreSQL the shop lives in a scratch database and is opened by its conninfo; on SQLite
    // it lives in the temporary folder dir_. The connection is opened only after the shop is
    // initialised.
    explicit BenchShop(data::Engine engine)
    {
        if (engine == data::Engine::PostgreSQL) {
            pg_ = std::make_unique<test::PgScratch>();
            admin::init_shop_postgres(pg_->conninfo(), false);
            connection_.emplace(data::Connection::open_postgres(pg_->conninfo()));
        } else {
            admin::init_shop_dir(dir_.path(), false);
            connection_.emplace(admin::open_shop_dir(dir_.path()));
        }
    }
    data::Connection& connection() { return *connection_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<test::PgScratch> pg_;
    // Declared last, so it is destroyed first: the connection closes before pg_ and dir_, which
    // hold its database, go away. The optional lets the constructor body emplace it after the shop
    // exists.
    std::optional<data::Connection> connection_;
};

// One filled shop per engine, shared by the lookup benchmarks; released
// before the application object, which their connections need.
std::unique_ptr<BenchShop> filledShops[2];

// Fills a shop lazily on first use, slot 0 for SQLite and 1 for PostgreSQL, and the callers do
// this before their timed loop. On PostgreSQL, analyze refreshes the planner's statistics after
// the bulk load, so lookups are planned for 200,000 rows rather than an empty table.
BenchShop& filled_shop(data::Engine engine)
{
    auto& shop = filledShops[engine == data::Engine::SQLite ? 0 : 1];
    if (!shop) {
        shop = std::make_unique<BenchShop>(engine);
        admin::import_table(shop->connection(), products_csv(), admin::product_import_rules(), false);
        if (engine == data::Engine::PostgreSQL)
            shop->connection().exec(QStringLiteral("analyze produtos"));
    }
    return *shop;
}

// Only import_table is timed: building the empty shop and destroying it run with timing paused. A
// report that wrote fewer than 200,000 rows marks the run as failed, and the items rate is
// iterations × 200,000 products.
void import_products(benchmark::State& state, data::Engine engine)
{
    products_csv();
    for (auto _ : state) {
        state.PauseTiming();
        auto shop = std::make_unique<BenchShop>(engine);
        state.ResumeTiming();
        const admin::ImportReport report = admin::import_table(shop->connection(), products_csv(), admin::product_import_rules(), false);
        if (report.written != productCount)
            state.SkipWithError("not every product was imported");
        state.PauseTiming();
        shop.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * productCount);
}

void barcode_lookup(benchmark::State& state, data::Engine engine)
{
    data::Connection& db = filled_shop(engine).connection();
    const QString sql = QStringLiteral("select codigo, descricao, venda from produtos where barra=? and apagado is not true");
    int i = 0;
    for (auto _ : state) {
        // The stride 7919 spreads lookups across the table instead of walking adjacent rows: i=0
        // gives product 0, i=1 gives 7919, i=26 gives 205894 mod 200000 = 5894.
        const QString barra = admin::generated_product((i++ * 7919) % productCount).barra;
        const auto row = db.query_row(sql, {barra});
        if (!row)
            state.SkipWithError("barcode not found");
        benchmark::DoNotOptimize(row);
    }
}

// Cycles through four typed two-word prefixes; product_text_search turns each into a WHERE
// fragment and bound values for the engine. The total rows returned become a per-iteration average
// through kAvgIterations, and a run in which no search matched is reported as an error.
void text_search(benchmark::State& state, data::Engine engine)
{
    data::Connection& db = filled_shop(engine).connection();
    const QStringList typed = {QStringLiteral("PARAF ZINC"), QStringLiteral("TORN INOX"),
                               QStringLiteral("BISC COLON"), QStringLiteral("LAMP 10MM")};
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const data::TextSearch search = data::product_text_search(typed[i++ % typed.size()], engine);
        const data::Rows rows = db.query(
            QStringLiteral("select codigo, descricao, venda from produtos where %1 order by descricao limit 100")
                .arg(search.where),
            search.values);
        found += qint64(rows.size());
    }
    if (found == 0)
        state.SkipWithError("the search found nothing");
    state.counters["rows"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

// Names take the engine as suffix, e.g. "ImportProducts200k/SQLite"; the import runs a single
// iteration because each one loads the full 200,000 rows.
void register_for(data::Engine engine, const char* name)
{
    benchmark::RegisterBenchmark((std::string("ImportProducts200k/") + name).c_str(), import_products, engine)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BarcodeLookup/") + name).c_str(), barcode_lookup, engine)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("TextSearchTwoWords/") + name).c_str(), text_search, engine)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

// The application object comes first because the connections need it, and the filled shops are
// reset by hand at the end so that they go before it rather than at static destruction. Initialize
// removes the benchmark's own flags from argc and argv.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    register_for(data::Engine::SQLite, "SQLite");
    if (test::postgres_available())
        register_for(data::Engine::PostgreSQL, "PostgreSQL");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& shop : filledShops)
        shop.reset();
    return 0;
}
