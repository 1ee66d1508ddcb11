// What closing a 50-line cash sale costs, in three columns read side by side,
// on SQLite and, when the PG* environment names a server (pg_virtualenv), on
// PostgreSQL:
//
//   BM_Closing/plain_script/<engine>         the sale's statements run as a
//                                            plain script: one transaction,
//                                            nothing else synced;
//   BM_Closing/plain_script_synced/<engine>  the same, plus the synced writes
//                                            that keep a sale safe, done bare:
//                                            the journal file and the
//                                            pending-closing mark written and
//                                            synced, the shop commit as the
//                                            closing commits it, the working
//                                            tables emptied in a synced local
//                                            commit, the mark removed;
//   BM_Closing/fechacupom/<engine>           the closing itself.
//
// fechacupom over plain_script_synced is what the closing adds beyond the
// writes a sale needs: taking its numbers, reading the sale, composing the
// journal, the guards.

#include "data/script_runner.h"
#include "data/statement_splitter.h"
#include "data/transaction.h"
#include "tests/closing/loja_de_teste.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

namespace {

using kv::data::Engine;

constexpr int kLinhas = 50;

class Banco {
public:
    explicit Banco(Engine engine)
    {
        if (engine == Engine::PostgreSQL) {
            pg_ = std::make_unique<kv::test::PgScratch>();
            db_ = std::make_unique<kv::data::Connection>(kv::data::Connection::open_postgres(pg_->conninfo()));
        } else {
            kv::data::SqliteOptions options;
            options.mustExist = false;
            options.writeAheadLog = true;  // as the data module opens the shop's dados.db
            db_ = std::make_unique<kv::data::Connection>(
                kv::data::Connection::open_sqlite(dir_.filePath("dados.db"), options));
        }
        loja_ = std::make_unique<kv::test::Loja>(*db_, dir_.path(), true);
        for (int codigo = 1; codigo <= kLinhas; ++codigo)
            loja_->add_produto(codigo, 1e9);
    }

    kv::data::Connection& db() { return *db_; }
    kv::test::Loja& loja() { return *loja_; }
    QString arquivo(const QString& nome) const { return dir_.filePath(nome); }

    // 50 products, one line each, paid in cash.
    void registra_venda()
    {
        for (int codigo = 1; codigo <= kLinhas; ++codigo)
            loja_->vende(codigo, 1, 2);
        loja_->paga("DINHEIRO", 0, 2 * kLinhas);
        loja_->totais(2 * kLinhas, 2 * kLinhas);
    }

    // One closing, whose journal the script cases run again and again.
    QByteArray journal_de_um_fechamento()
    {
        registra_venda();
        const kv::closing::ResultadoFechamento r = loja_->fecha();
        QFile journal(r.arquivoLote);
        if (!r.ok || !journal.open(QIODevice::ReadOnly))
            throw std::runtime_error("closing failed: " + r.mensagem.toStdString());
        numero_ = r.numero;
        return journal.readAll();
    }

    // The rows the script added, so that it can run again under the same
    // numbers.
    void apaga_venda()
    {
        const QVariantList numero{numero_};
        for (const char* tabela : {"cupom", "cupom1", "cupom2"})
            db_->exec(QStringLiteral("delete from %1 where numero=?").arg(QLatin1String(tabela)), numero);
        db_->exec("delete from pdv1 where cupom=?", numero);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<kv::test::PgScratch> pg_;  // outlives db_
    std::unique_ptr<kv::data::Connection> db_;
    std::unique_ptr<kv::test::Loja> loja_;
    qint64 numero_ = 0;
};

// A file written and synced with nothing around it.
void grava_sincronizado(const QString& caminho, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        throw std::runtime_error("cannot write " + caminho.toStdString());
    ::close(fd);
}

// The script committed as a sale must be: synced. PostgreSQL syncs every
// commit; the shop's SQLite connection is made FULL for it.
void comit_sincronizado(kv::data::Connection& db, const QStringList& comandos)
{
    const bool sqlite = db.engine() == Engine::SQLite;
    if (sqlite)
        db.exec("PRAGMA synchronous=FULL");
    kv::data::run_statements(db, comandos);
    if (sqlite)
        db.exec("PRAGMA synchronous=NORMAL");
}

void plain_script(benchmark::State& state, Engine engine)
{
    Banco banco(engine);
    const QStringList comandos = kv::data::split_statements(QString::fromUtf8(banco.journal_de_um_fechamento())).statements;
    for (auto _ : state) {
        state.PauseTiming();
        banco.apaga_venda();
        state.ResumeTiming();
        kv::data::run_statements(banco.db(), comandos);
    }
    state.counters["statements"] = double(comandos.size());
}

void plain_script_synced(benchmark::State& state, Engine engine)
{
    Banco banco(engine);
    const QByteArray journal = banco.journal_de_um_fechamento();
    const QStringList comandos = kv::data::split_statements(QString::fromUtf8(journal)).statements;
    const QString marca = banco.arquivo("marca.txt");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banco.apaga_venda();
        banco.registra_venda();
        // A new journal file each time, as each closing makes its own.
        const QString arquivo = banco.arquivo(QStringLiteral("journal_%1.txt").arg(++n));
        state.ResumeTiming();

        grava_sincronizado(arquivo, journal);
        grava_sincronizado(marca, QByteArray::number(n));
        comit_sincronizado(banco.db(), comandos);
        kv::data::Connection& local = banco.loja().local();
        kv::data::Transaction transaction(local, kv::data::Transaction::Mode::Immediate);
        for (const char* tabela : {"delete from venda", "delete from venda1", "delete from venda2"})
            local.exec(QLatin1String(tabela));
        transaction.commit();
        ::unlink(QFile::encodeName(marca).constData());

        state.PauseTiming();
        QFile::remove(arquivo);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(comandos.size());
}

void fechacupom(benchmark::State& state, Engine engine)
{
    Banco banco(engine);
    for (auto _ : state) {
        state.PauseTiming();
        banco.registra_venda();
        state.ResumeTiming();
        if (!banco.loja().fecha().ok)
            state.SkipWithError("closing failed");
    }
}

void registra(Engine engine, const char* nome)
{
    const auto caso = [&](const char* coluna, void (*funcao)(benchmark::State&, Engine)) {
        benchmark::RegisterBenchmark((std::string("BM_Closing/") + coluna + '/' + nome).c_str(), funcao, engine)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    };
    caso("plain_script", plain_script);
    caso("plain_script_synced", plain_script_synced);
    caso("fechacupom", fechacupom);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registra(Engine::SQLite, "SQLite");
    if (kv::test::postgres_available())
        registra(Engine::PostgreSQL, "PostgreSQL");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
