// What the counter waits for on the shop's dados.db: running the journal of
// a closing, and a product search that ignores case and accents.

#include "data/batch_file.h"
#include "data/connection.h"
#include "data/dialect.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

kv::data::Connection open_shop(const QTemporaryDir& dir)
{
    kv::data::SqliteOptions options;
    options.mustExist = false;
    options.writeAheadLog = true;
    return kv::data::Connection::open_sqlite(dir.filePath("dados.db"), options);
}

// A closing of a 20-item sale: an item row and a stock update per item,
// plus the sale and its register event.
void BM_JournalOfAClosing(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = open_shop(dir);
    db.exec("create table cupom1 (numero integer, codigo integer, qtde double precision, valor double precision)");
    db.exec("create table produtos (codigo integer primary key, qtde double precision)");
    db.exec("create table pdv1 (numero integer, entrada double precision, status integer)");
    for (int code = 1; code <= 20; ++code)
        db.exec("insert into produtos values (?, 100)", {code});

    qint64 sale = 0;
    for (auto _ : state) {
        ++sale;
        kv::data::BatchFile batch(dir.filePath("temp"), kv::data::cupom_batch_name(sale));
        for (int code = 1; code <= 20; ++code) {
            batch.append(QStringLiteral("insert into cupom1 values (%1,%2,1.00000,9.90000);").arg(sale).arg(code));
            batch.append(QStringLiteral("update produtos set qtde=qtde-1.00000 where codigo=%1;").arg(code));
        }
        batch.append(QStringLiteral("insert into pdv1 values (%1,198.00000,1);").arg(sale));
        benchmark::DoNotOptimize(batch.run(db));
    }
}
BENCHMARK(BM_JournalOfAClosing)->Unit(benchmark::kMillisecond);

// Descriptions stored cleaned (plain ASCII) or written accented by another
// program, searched with the plain LIKE or the folded one.
void BM_ProductSearch(benchmark::State& state)
{
    const bool folded = state.range(0) != 0;
    const bool accented = state.range(1) != 0;
    QTemporaryDir dir;
    auto db = open_shop(dir);
    db.exec("create table produtos (codigo integer primary key, descricao varchar(60))");
    db.exec("begin");
    for (int code = 1; code <= 20000; ++code)
        db.exec("insert into produtos values (?, ?)",
                {code, QString(accented ? "PRODUTO %1 AÇÚCAR CRISTAL MOÍDO" : "PRODUTO %1 ACUCAR CRISTAL MOIDO").arg(code)});
    db.exec("commit");

    const kv::data::TextCondition condition =
        folded ? db.dialect().match_text("descricao", "cristal moido", kv::data::LikeMatch::Contains)
               : kv::data::TextCondition{QStringLiteral("descricao like ?"), QStringLiteral("%cristal moido%")};
    const QString sql = "select count(*) from produtos where " + condition.sql;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.scalar(sql, {condition.value}));
    state.SetLabel(std::string(folded ? "accents folded" : "plain like") + (accented ? ", accented rows" : ", plain rows"));
}
BENCHMARK(BM_ProductSearch)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
