// Closing a 50-line cash sale against running the same statements as a
// plain script, on SQLite and, when the PG* environment names a server
// (pg_virtualenv), on PostgreSQL. The difference is what the closing adds:
// numbers, reading the sale, composing and syncing the journal, the guards,
// and emptying the working tables.

#include "data/script_runner.h"
#include "data/statement_splitter.h"
#include "tests/closing/loja_de_teste.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kv::data::Engine;

constexpr int kLinhas = 50;

class Banco {
public:
    explicit Banco(Engine engine)
    {
        if (engine == Engine::PostgreSQL) {
            pg_ = std::make_unique<kv::test::PgScratch>();
            db_ = std::make_unique<kv::data::Connection>(kv::data::Connection::openPostgres(pg_->conninfo()));
        } else {
            kv::data::SqliteOptions options;
            options.mustExist = false;
            options.writeAheadLog = true;  // as the data module opens the shop's dados.db
            db_ = std::make_unique<kv::data::Connection>(
                kv::data::Connection::openSqlite(dir_.filePath("dados.db"), options));
        }
        loja_ = std::make_unique<kv::test::Loja>(*db_, dir_.path(), true);
        for (int codigo = 1; codigo <= kLinhas; ++codigo)
            loja_->addProduto(codigo, 1e9);
    }

    kv::data::Connection& db() { return *db_; }
    kv::test::Loja& loja() { return *loja_; }

    // 50 products, one line each, paid in cash.
    void registraVenda()
    {
        for (int codigo = 1; codigo <= kLinhas; ++codigo)
            loja_->vende(codigo, 1, 2);
        loja_->paga("DINHEIRO", 0, 2 * kLinhas);
        loja_->totais(2 * kLinhas, 2 * kLinhas);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<kv::test::PgScratch> pg_;  // outlives db_
    std::unique_ptr<kv::data::Connection> db_;
    std::unique_ptr<kv::test::Loja> loja_;
};

Engine engineOf(benchmark::State& state)
{
    const Engine engine = state.range(0) == 0 ? Engine::SQLite : Engine::PostgreSQL;
    state.SetLabel(engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    return engine;
}

bool unavailable(benchmark::State& state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !kv::test::postgresAvailable()) {
        state.SkipWithError("PostgreSQL not configured (PGHOST unset)");
        return true;
    }
    return false;
}

void BM_Fechacupom(benchmark::State& state)
{
    const Engine engine = engineOf(state);
    if (unavailable(state, engine))
        return;
    Banco banco(engine);
    for (auto _ : state) {
        state.PauseTiming();
        banco.registraVenda();
        state.ResumeTiming();
        if (!banco.loja().fecha().ok)
            state.SkipWithError("closing failed");
    }
}
BENCHMARK(BM_Fechacupom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The journal of one such closing, run again and again; the rows it added
// are removed between runs, outside the timing.
void BM_ScriptSimples(benchmark::State& state)
{
    const Engine engine = engineOf(state);
    if (unavailable(state, engine))
        return;
    Banco banco(engine);
    banco.registraVenda();
    const kv::closing::ResultadoFechamento r = banco.loja().fecha();
    QFile journal(r.arquivoLote);
    if (!r.ok || !journal.open(QIODevice::ReadOnly)) {
        state.SkipWithError("closing failed");
        return;
    }
    const QStringList comandos = kv::data::splitStatements(QString::fromUtf8(journal.readAll())).statements;
    const QVariantList numero{r.numero};
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* tabela : {"cupom", "cupom1", "cupom2"})
            banco.db().exec(QStringLiteral("delete from %1 where numero=?").arg(QLatin1String(tabela)), numero);
        banco.db().exec("delete from pdv1 where cupom=?", numero);
        state.ResumeTiming();
        kv::data::runStatements(banco.db(), comandos);
    }
    state.counters["statements"] = double(comandos.size());
}
BENCHMARK(BM_ScriptSimples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
