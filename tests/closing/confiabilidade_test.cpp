// A sale is recorded whole or not at all: whatever statement fails, wherever
// the process dies, however many terminals close at once.

#include "tests/closing/processo_filho.h"
#include "tests/closing/vendas_de_teste.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>

using kv::closing::ResultadoFechamento;
using kv::data::Engine;
using kv::test::Loja;

namespace {

// A shop database of its own with one terminal, on either engine.
class LojaDescartavel {
public:
    LojaDescartavel(Engine engine, const QString& raiz, const QString& nome)
    {
        const QString pasta = QDir(raiz).filePath(nome);
        QDir().mkpath(pasta);
        if (engine == Engine::PostgreSQL) {
            pg_.emplace();
            banco_ = "pg:" + pg_->conninfo();
            db_.emplace(kv::data::Connection::open_postgres(pg_->conninfo()));
        } else {
            const QString arquivo = QDir(pasta).filePath("dados.db");
            kv::data::SqliteOptions options;
            options.mustExist = false;
            options.writeAheadLog = true;
            banco_ = "sqlite:" + arquivo;
            db_.emplace(kv::data::Connection::open_sqlite(arquivo, options));
        }
        loja_.emplace(*db_, pasta, true);
    }

    kv::data::Connection& db() { return *db_; }
    Loja& loja() { return *loja_; }
    const QString& banco() const { return banco_; }
    double estoque(int codigo) { return db_->scalar("select qtde from produtos where codigo=?", {codigo}).toDouble(); }
    int count(const QString& sql) { return loja_->count(sql); }

    // venda_completa on a shop of 50 units a product: nothing of it recorded,
    // the sale on screen as rung up (the service charged never a line of it).
    void expect_nao_gravada(const std::string& onde)
    {
        SCOPED_TRACE(onde);
        for (const char* tabela : {"cupom", "cupom2", "cupom3", "pdv1", "cr", "devolve", "cupom14"})
            EXPECT_EQ(count(QStringLiteral("select count(*) from ") + tabela), 0) << tabela;
        EXPECT_EQ(count("select count(*) from cupom1 where numero<>77"), 0);
        EXPECT_EQ(count("select count(*) from cp where baixado is not true"), 1);
        for (int codigo : {10, 11, 20})
            EXPECT_DOUBLE_EQ(estoque(codigo), 50.0) << codigo;
        EXPECT_EQ(loja_->count_local("venda"), 3);
        EXPECT_EQ(loja_->count_local("venda1"), 3);
    }

    void expect_gravada(const std::string& onde)
    {
        SCOPED_TRACE(onde);
        EXPECT_EQ(count("select count(*) from cupom"), 1);
        EXPECT_EQ(count("select count(*) from cupom1 where numero<>77"), 2);
        EXPECT_EQ(count("select count(*) from cupom2"), 3);
        EXPECT_EQ(count("select count(*) from cupom3"), 1);
        EXPECT_EQ(count("select count(*) from pdv1"), 3);
        EXPECT_EQ(count("select count(*) from cr"), 1);
        EXPECT_EQ(count("select count(*) from cupom14"), 1);
        EXPECT_EQ(count("select count(*) from cp where baixado is not true"), 0);
        EXPECT_DOUBLE_EQ(estoque(10), 48.0);
        EXPECT_DOUBLE_EQ(estoque(11), 49.0);
        EXPECT_DOUBLE_EQ(estoque(20), 51.0);
        EXPECT_EQ(loja_->count_local("venda"), 0);
        EXPECT_EQ(loja_->count_local("venda1"), 0);
    }

private:
    std::optional<kv::test::PgScratch> pg_;
    QString banco_;
    std::optional<kv::data::Connection> db_;
    std::optional<Loja> loja_;
};

class ConfiabilidadeTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::PostgreSQL)
            KV_REQUIRE_POSTGRES();
    }

    std::unique_ptr<LojaDescartavel> nova_loja(const QString& nome)
    {
        auto loja = std::make_unique<LojaDescartavel>(GetParam(), raiz_.path(), nome);
        kv::test::prepara_loja_de_teste(loja->db(), 50);
        return loja;
    }

    QTemporaryDir raiz_;
};

TEST_P(ConfiabilidadeTest, FailureAtAnyStatementLeavesNothingAndTheNextClosingSucceeds)
{
    auto loja = nova_loja("caixa");
    kv::test::venda_completa(loja->loja());
    int falhas = 0;
    for (int alvo = 1;; ++alvo) {
        ASSERT_LT(alvo, 100) << "the closing never succeeded";
        kv::closing::PontosDeTeste pontos;
        pontos.filtroComando = [alvo](int numero, const QString& comando) {
            return numero == alvo ? QStringLiteral("insert into tabela_inexistente values (1)") : comando;
        };
        loja->loja().fechamento().set_pontos_de_teste(pontos);
        const ResultadoFechamento r = loja->loja().fecha();
        if (r.ok)
            break;
        ++falhas;
        EXPECT_EQ(r.numeroComando, alvo);
        EXPECT_FALSE(r.mensagemBanco.isEmpty());
        loja->expect_nao_gravada("statement " + std::to_string(alvo));
    }
    // Sale, items with their stock, the return, the service, three payment
    // lines with their events, voucher and receivable, the returned quantity.
    EXPECT_EQ(falhas, 23);
    loja->expect_gravada("after the failures");
}

// After the terminal started again: the operator clears whatever is on the
// screen and rings up venda_simples. It is recorded beside the `antes` sales
// already there, and nothing of them is lost or doubled.
void limpa_e_vende_outra(LojaDescartavel& loja, int antes, const std::string& onde)
{
    SCOPED_TRACE(onde + ", then another sale");
    for (const char* tabela : {"venda", "venda1", "venda2"})
        loja.loja().local().exec(QStringLiteral("delete from ") + tabela);
    loja.loja().venda() = kv::sale::EstadoVenda{};
    kv::test::venda_simples(loja.loja());
    const ResultadoFechamento r = loja.loja().fecha();
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(loja.count("select count(*) from cupom"), antes + 1);
    EXPECT_EQ(loja.count(QStringLiteral("select count(*) from cupom1 where numero=%1").arg(r.numero)), 3);
    EXPECT_DOUBLE_EQ(loja.estoque(12), 47.0);
    EXPECT_EQ(loja.loja().count_local("venda"), 0);
}

// Kills a closing of venda_completa at `parada`, or after `atrasoMs` when
// `parada` is empty, then starts the terminal again.
void morte_no_meio(LojaDescartavel& loja, const QString& parada, int atrasoMs)
{
    const std::string onde = parada.isEmpty() ? "after " + std::to_string(atrasoMs) + " ms" : parada.toStdString();
    kv::test::venda_completa(loja.loja());
    const pid_t pid = kv::test::inicia_filho({loja.banco(), loja.loja().pasta(), "completa", 1, parada});
    ASSERT_GT(pid, 0);
    if (parada.isEmpty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(atrasoMs));
        kill(pid, SIGKILL);
    }
    const int status = kv::test::espera_filho(pid);
    if (!parada.isEmpty()) {
        ASSERT_TRUE(WIFSIGNALED(status)) << onde << " exit " << WEXITSTATUS(status);
    }

    // The terminal starts again: a sale recorded before the crash leaves
    // the working tables, and the start-up says so.
    const std::optional<qint64> recuperada = loja.loja().fechamento().recupera_fechamento_interrompido();
    const bool gravada = loja.count("select count(*) from cupom") == 1;
    if (gravada) {
        loja.expect_gravada(onde);
    } else {
        EXPECT_FALSE(recuperada.has_value()) << onde;
        loja.expect_nao_gravada(onde);
    }
    limpa_e_vende_outra(loja, gravada ? 1 : 0, onde);
}

// The disk fills up as the journal's last part is written: the closing is
// refused with nothing recorded, however much of the journal reached the
// disk, and the terminal goes on.
TEST_P(ConfiabilidadeTest, FailedFinalFlushOfTheJournalRecordsNothing)
{
    auto loja = nova_loja("caixa");
    kv::test::venda_completa(loja->loja());
    kv::closing::PontosDeTeste pontos;
    pontos.antesDoFimDoJournal = [](const QString& journal) { kv::test::disco_cheio(journal); };
    loja->loja().fechamento().set_pontos_de_teste(pontos);
    const ResultadoFechamento r = loja->loja().fecha();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains("não pôde ser gravado")) << r.mensagem.toStdString();
    loja->expect_nao_gravada("full disk");
    loja->loja().fechamento().set_pontos_de_teste({});

    EXPECT_FALSE(loja->loja().fechamento().recupera_fechamento_interrompido().has_value());
    limpa_e_vende_outra(*loja, 0, "full disk");
}

TEST_P(ConfiabilidadeTest, ProcessKilledInTheMiddleLeavesTheSaleWholeOrOnScreen)
{
    int n = 0;
    // The first statement, the middle of the items, the last one, and the
    // moment between the commit and the emptying of the working tables.
    for (const QString parada : {"comando:1", "comando:9", "comando:23", "commit"}) {
        auto loja = nova_loja(QStringLiteral("caixa%1").arg(++n));
        morte_no_meio(*loja, parada, 0);
    }
    // Anywhere at all: a normal run gives the scale.
    QElapsedTimer relogio;
    relogio.start();
    {
        auto loja = nova_loja(QStringLiteral("caixa%1").arg(++n));
        kv::test::venda_completa(loja->loja());
        const pid_t pid = kv::test::inicia_filho({loja->banco(), loja->loja().pasta(), "completa", 1, {}});
        ASSERT_EQ(kv::test::espera_filho(pid), 0);
        loja->expect_gravada("a normal run");
    }
    const qint64 duracao = std::max<qint64>(relogio.elapsed(), 10);
    for (int quinto = 1; quinto <= 4; ++quinto) {
        auto loja = nova_loja(QStringLiteral("caixa%1").arg(++n));
        morte_no_meio(*loja, {}, int(duracao * quinto / 5));
    }
}

KV_BOTH_ENGINES(ConfiabilidadeTest);

TEST(ConcorrenciaTest, FourTerminalsClosingAtOnceOnPostgres)
{
    KV_REQUIRE_POSTGRES();
    QTemporaryDir raiz;
    LojaDescartavel loja(Engine::PostgreSQL, raiz.path(), "retaguarda");
    kv::test::prepara_loja_de_teste(loja.db(), 100000);
    constexpr int kTerminais = 4;
    constexpr int kVendas = 100;
    std::vector<pid_t> filhos;
    for (int t = 0; t < kTerminais; ++t) {
        const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("caixa%1").arg(t));
        QDir().mkpath(pasta);
        Loja(loja.db(), pasta, false);  // its working tables
        filhos.push_back(kv::test::inicia_filho({loja.banco(), pasta, "simples", kVendas, {}}));
    }
    for (pid_t pid : filhos)
        EXPECT_EQ(kv::test::espera_filho(pid), 0);

    const int total = kTerminais * kVendas;
    EXPECT_EQ(loja.count("select count(distinct numero) from cupom"), total);
    EXPECT_EQ(loja.count("select count(distinct movimento) from cupom"), total);
    EXPECT_EQ(loja.count("select count(*) from cupom"), total);
    EXPECT_EQ(loja.count("select count(*) from cupom1 where numero<>77"), 3 * total);
    EXPECT_DOUBLE_EQ(loja.estoque(10), 100000.0 - 1 * total);
    EXPECT_DOUBLE_EQ(loja.estoque(11), 100000.0 - 2 * total);
    EXPECT_DOUBLE_EQ(loja.estoque(12), 100000.0 - 3 * total);
    const double vendido = loja.db().scalar("select sum(total) from cupom").toDouble();
    EXPECT_DOUBLE_EQ(vendido, 60.0 * total);
    EXPECT_DOUBLE_EQ(loja.db().scalar("select sum(entrada) - sum(saida) from pdv1").toDouble(), vendido);
    // Each sale's events carry its own movement.
    EXPECT_EQ(loja.count("select count(*) from pdv1 p join cupom c on c.numero=p.cupom and c.movimento=p.movimento"),
              total);
}

} // namespace
