#include "presale/busca_pre_venda.h"
#include "presale/conferencia_pre_venda.h"
#include "presale_fixture.h"

#include "core/check_digits.h"
#include "data/dialect.h"
#include "platform/local_data_folder_files.h"

#include <algorithm>
#include <QDir>
#include <QFile>

namespace {

using kv::presale::StatusBusca;

// Pre-sales 1234 (JOAO DA SILVA, status "C", reserved stock), 1235
// (status "B") and the quote 1236.
class BuscaPreVendaTest : public kv::test::PresaleTest {
protected:
    void SetUp() override
    {
        PresaleTest::SetUp();
        venda.Venda_Codigo_Cliente = "5";
        kv::presale::PreVendas pre(terminal(true));
        pre.salvar_prevenda(guardar("BALCAO"));
        pre.salvar_prevenda(guardar());
        pre.salvar_orcamento(guardar());
        db().exec("update pre set status='C' where numero=1234");
        db().exec("update pre set status='B' where numero=1235");
        QDir().mkpath(dir().filePath("dados"));
        busca.emplace(db(), arquivos, clock);
    }

    QList<qint64> listados(StatusBusca status, const QString& texto, bool conferencia = false)
    {
        const auto filtro = kv::presale::filtro_busca(db().dialect(), status, texto, conferencia);
        QList<qint64> numeros;
        for (const auto& row : db().query(kv::presale::consulta_busca(filtro), filtro.binds))
            numeros << row.to_int64("numero");
        return numeros;
    }

    kv::platform::LocalDataFolderFiles arquivos{dir().filePath("dados")};
    std::optional<kv::presale::BuscaPreVenda> busca;
};

TEST_P(BuscaPreVendaTest, TheStatusChoiceAndTheTypedTextFilterTheListing)
{
    using L = QList<qint64>;
    EXPECT_EQ(listados(StatusBusca::PreVendasAbertas, ""), L({1234}));  // "C" is open, text or none
    EXPECT_EQ(listados(StatusBusca::PreVendasAbertas, "SIL"), L({1234}));
    EXPECT_EQ(listados(StatusBusca::PreVendasAbertas, "BAL"), L({1234}));
    EXPECT_EQ(listados(StatusBusca::PreVendasAbertas, "X'); delete from pre; --"), L());
    EXPECT_EQ(listados(StatusBusca::PreVendasFinalizadas, ""), L({1235}));
    EXPECT_EQ(listados(StatusBusca::OrcamentosAbertos, "JOAO"), L({1236}));
    EXPECT_EQ(listados(StatusBusca::OrcamentosFinalizados, ""), L());
    EXPECT_EQ(listados(StatusBusca::Tudo, ""), L({1234, 1235, 1236}));
    // With the conference active only approved pre-sales are listed.
    EXPECT_EQ(listados(StatusBusca::PreVendasAbertas, "", true), L());
    db().exec("update pre set conferencia_aprovada=true where numero=1234");
    EXPECT_EQ(listados(StatusBusca::PreVendasAbertas, "", true), L({1234}));
}

TEST_P(BuscaPreVendaTest, ReactivatingTogglesTheLoadedStatusAndPurgingTakesOnlyTheListedLoadedOnes)
{
    EXPECT_EQ(busca->reativar(1235), kv::presale::Reativacao::Reativada);
    EXPECT_EQ(db().scalar("select status from pre where numero=1235").toString(), "A");
    EXPECT_EQ(busca->reativar(1235), kv::presale::Reativacao::Desativada);
    EXPECT_EQ(busca->reativar(999), kv::presale::Reativacao::NaoEncontrada);

    // The open ones listed: nothing is deleted.
    const auto abertas = kv::presale::filtro_busca(db().dialect(), StatusBusca::PreVendasAbertas, "", false);
    EXPECT_EQ(busca->limpar_fechadas(abertas), 0);
    const auto tudo = kv::presale::filtro_busca(db().dialect(), StatusBusca::Tudo, "", false);
    EXPECT_EQ(busca->limpar_fechadas(tudo), 1);
    EXPECT_EQ(linhas(db(), "pre"), 2);
    EXPECT_EQ(linhas(db(), "pre1 where nropre=1235"), 0);
    EXPECT_EQ(linhas(db(), "pre2 where nropre=1235"), 0);
}

TEST_P(BuscaPreVendaTest, DeletingLogsFirstAndPutsTheHeldStockBackWithTheRows)
{
    ASSERT_DOUBLE_EQ(estoque(10), 16);  // two pre-sales of 2 held; the quote holds none
    ASSERT_TRUE(busca->apagar(1234, "ANA", "CAIXA01"));
    EXPECT_DOUBLE_EQ(estoque(10), 18);
    EXPECT_EQ(linhas(db(), "pre where numero=1234"), 0);
    EXPECT_EQ(linhas(db(), "pre1 where nropre=1234"), 0);
    QFile log(dir().filePath("dados/logs/prevenda-apagar-1234-2026-03-14-10-15-30.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "Pré-Venda cliente JOAO DA SILVA com o numero 1234 foi apagado operação efetuada pelo usuario ANA "
              "a partir do computador= CAIXA01");
}

KV_BOTH_ENGINES(BuscaPreVendaTest);

// The checker ANA holds access 216, BRUNO does not.
class ConferenciaTest : public kv::test::PresaleTest {
protected:
    void SetUp() override
    {
        PresaleTest::SetUp();
        db().exec("insert into funcion (codigo,nome,codenome,senha,id) values (8,'BRUNO','BRUNO','b2',?)",
                  {cracha(8)});
        db().exec("update funcion set id=? where codigo=7", {cracha(7)});
        db().exec("insert into acessos (codigo,acesso) values (7,216),(8,211)");
        kv::presale::PreVendas(terminal()).salvar_prevenda(guardar());
        conferencia.emplace(local(), db());
    }

    std::optional<kv::presale::ConferenciaPreVenda> conferencia;
};

TEST_P(ConferenciaTest, OnlyABadgeWithAccess216Confers)
{
    kv::data::Funcionario conferente;
    EXPECT_EQ(conferencia->identificar(cracha(8), conferente), kv::presale::ResultadoCracha::SemAcesso);
    EXPECT_EQ(conferencia->identificar(cracha(9), conferente), kv::presale::ResultadoCracha::NaoEncontrado);
    ASSERT_EQ(conferencia->identificar(cracha(7), conferente), kv::presale::ResultadoCracha::Conferente);
    EXPECT_EQ(conferente.codigo, 7);
    EXPECT_EQ(conferente.nome, "ANA");
}

TEST_P(ConferenciaTest, TheGoodsMustMatchProductByProductAndOnlyGoodsCount)
{
    const auto pre = conferencia->buscar("5200000012347");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->numero, 1234);
    EXPECT_DOUBLE_EQ(pre->vlliquido, 45);

    // The same goods rung up again, in another order and split, plus a
    // service line that is no goods.
    local().exec("delete from venda");
    item(local(), 11, "FEIJAO 1KG", 1, 30, 0);
    item(local(), 10, "ARROZ 5KG", 1, 10, 0);
    item(local(), 10, "ARROZ 5KG", 1, 10, 0);
    insertRow(local(), "venda", {{"codigo", 0}, {"descricao", "MONTAGEM"}, {"qtde", 1}, {"tipo", 1}});
    EXPECT_TRUE(conferencia->conferir_prevenda(1234));

    // One unit short: the quantities differ.
    local().exec("delete from venda where rowid=(select max(rowid) from venda where codigo=10)");
    EXPECT_FALSE(conferencia->conferir_prevenda(1234));
    const auto& itens = conferencia->itens();
    const auto arroz = std::find_if(itens.begin(), itens.end(), [](const auto& i) { return i.codigo == 10; });
    ASSERT_NE(arroz, itens.end());
    EXPECT_DOUBLE_EQ(arroz->qtde_diferenca(), 1);

    conferencia->aprovar(1234, 7, clock.now());
    const auto row = db().query_row("select * from pre where numero=1234");
    EXPECT_TRUE(row->toBool("conferencia_aprovada"));
    EXPECT_EQ(row->toInt("conferente"), 7);
    EXPECT_EQ(row->toTime("hora_conferencia"), QTime(10, 15, 30));
    EXPECT_TRUE(row->isNull("status"));
    EXPECT_EQ(linhas(local(), "venda"), 0);
}

KV_BOTH_ENGINES(ConferenciaTest);

} // namespace
