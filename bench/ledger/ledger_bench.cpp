// What every closing waits for on the shop data: taking a number from
// `sistema`, and writing a register event, on SQLite and, when the PG*
// environment names a server (pg_virtualenv), on PostgreSQL.

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/connection.h"
#include "data/ledger/contadores.h"
#include "data/ledger/eventos_caixa.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "support/pg_scratch.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A scratch shop with the counters and register event tables.
class Shop {
public:
    explicit Shop(kv::data::Engine engine)
    {
        if (engine == kv::data::Engine::PostgreSQL) {
            pg_ = std::make_unique<kv::test::PgScratch>();
            db_ = std::make_unique<kv::data::Connection>(kv::data::Connection::open_postgres(pg_->conninfo()));
        } else {
            kv::data::SqliteOptions options;
            options.mustExist = false;
            options.writeAheadLog = true;
            db_ = std::make_unique<kv::data::Connection>(
                kv::data::Connection::open_sqlite(dir_.filePath("dados.db"), options));
        }
        // Creates sistema and pdv1 from their catalogue definitions in the engine's own dialect,
        // then seeds one sistema row with codigo 1 and the sale counter at 0.
        for (const char* table : {"sistema", "pdv1"})
            for (const QString& statement : kv::data::create_statements(*kv::data::find_table(table), engine))
                db_->exec(statement);
        db_->exec("insert into sistema (codigo, CUPOM_Numero_sequencial) values (1, 0)");
    }

    kv::data::Connection& db() { return *db_; }

private:
    // Declared even on PostgreSQL, where it stays unused; on SQLite it holds dados.db.
    QTemporaryDir dir_;
    std::unique_ptr<kv::test::PgScratch> pg_;  // outlives db_
    // Declared last, so the connection closes before the scratch database and the folder are
    // released.
    std::unique_ptr<kv::data::Connection> db_;
};

// Argument 0 selects SQLite and 1 PostgreSQL; the label puts the engine's name in the report.
kv::data::Engine engine_of(benchmark::State& state)
{
    const auto engine = state.range(0) == 0 ? kv::data::Engine::SQLite : kv::data::Engine::PostgreSQL;
    state.SetLabel(engine == kv::data::Engine::SQLite ? "SQLite" : "PostgreSQL");
    return engine;
}

// Without a configured server the PostgreSQL case is skipped with a message instead of failing, so
// SQLite figures are still reported.
bool unavailable(benchmark::State& state, kv::data::Engine engine)
{
    if (engine == kv::data::Engine::PostgreSQL && !kv::test::postgres_available()) {
        state.SkipWithError("PostgreSQL not configured (PGHOST unset)");
        return true;
    }
    return false;
}

void BM_ProximoNumero(benchmark::State& state)
{
    const kv::data::Engine engine = engine_of(state);
    if (unavailable(state, engine))
        return;
    Shop shop(engine);
    kv::data::Contadores contadores(shop.db());
    // Each iteration takes the next sale number from the one seeded sistema row.
    for (auto _ : state)
        benchmark::DoNotOptimize(contadores.proximo_numero(kv::data::Contador::Cupom));
}
BENCHMARK(BM_ProximoNumero)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GravaEventoCaixa(benchmark::State& state)
{
    const kv::data::Engine engine = engine_of(state);
    if (unavailable(state, engine))
        return;
    Shop shop(engine);
    const kv::platform::SystemClock clock;
    const kv::platform::FixedHostIdentity host("CAIXA1", "192.168.0.10");
    kv::data::EventosCaixa eventos(shop.db(), clock, host);
    kv::data::EventoCaixa evento;
    evento.turno = 3;
    evento.status = 1;
    evento.forma = "DINHEIRO";
    evento.descricao = "VENDA";
    evento.entrada = 19.9;
    // Sale and movement numbers rise every iteration, so each written event differs from the one
    // before; the other fields stay fixed.
    for (auto _ : state) {
        ++evento.cupom;
        ++evento.movimento;
        eventos.grava(evento, 5);
    }
}
BENCHMARK(BM_GravaEventoCaixa)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
