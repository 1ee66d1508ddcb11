#include "presale/carga_pre_venda.h"
#include "presale/codigos_pre_venda.h"
#include "presale_fixture.h"

#include "data/script_runner.h"
#include "platform/scripted_alerts.h"

#include <QDir>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

using kv::presale::TipoCodigo;

TEST(CodigosPreVenda, PreSalesAndQuotesOfEqualNumbersGetDifferentCodes)
{
    EXPECT_EQ(kv::presale::identificador_pre_venda(1234), "5200000012347");
    EXPECT_EQ(kv::presale::identificador_orcamento(1234), "5280000012349");
    const struct {
        const char* codigo;
        TipoCodigo tipo;
    } casos[] = {
        {"5200000012347", TipoCodigo::PreVenda},
        {"5280000012349", TipoCodigo::Orcamento},
        {"5200000012346", TipoCodigo::Nenhum},  // wrong check digit: an ordinary item code
        {"7891000100103", TipoCodigo::Nenhum},
        {"520000001234", TipoCodigo::Nenhum},
    };
    for (const auto& c : casos)
        EXPECT_EQ(kv::presale::tipo_codigo(c.codigo), c.tipo) << c.codigo;
}

class PreVendasTest : public kv::test::PresaleTest {
protected:
    kv::presale::CargaPreVenda carga(bool reserva = false, bool conferencia = false)
    {
        kv::presale::ConfiguracaoPreVenda config;
        config.baixarEstoque = reserva;
        config.conferenciaAtiva = conferencia;
        return {local(), db(), venda, alerts, clock, config};
    }
};

TEST_P(PreVendasTest, APreSaleIsStoredWholeWithItsGeneralDiscountSpreadAndItsJournalDeleted)
{
    kv::presale::PreVendas pre(terminal());
    const qint64 numero = pre.salvar_prevenda(guardar());

    EXPECT_EQ(numero, 1234);
    const auto row = db().query_row("select * from pre where numero=1234");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toString("identificador"), "5200000012347");
    EXPECT_EQ(row->toString("id"), "5200000012347");
    EXPECT_EQ(row->toInt("codigo"), 1);
    EXPECT_EQ(venda.nomeCliente, "CONSUMIDOR");
    EXPECT_DOUBLE_EQ(row->toDouble("arredondamento"), 5);
    EXPECT_DOUBLE_EQ(row->toDouble("vlpgto"), 40);
    EXPECT_DOUBLE_EQ(row->toDouble("vl_liquido_geral"), 40);
    EXPECT_DOUBLE_EQ(row->toDouble("vl_descontos_geral"), 10);
    EXPECT_DOUBLE_EQ(row->toDouble("percentual_desconto_geral"), 20);
    EXPECT_TRUE(row->toBool("formas"));
    EXPECT_TRUE(row->isNull("status"));
    const auto itens = db().query("select codigo,valor_total_liquido_geral from pre1 where nropre=1234 order by codigo");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_DOUBLE_EQ(itens[0].toDouble("valor_total_liquido_geral"), 16);
    EXPECT_DOUBLE_EQ(itens[1].toDouble("valor_total_liquido_geral"), 24);
    EXPECT_EQ(linhas(db(), "pre2 where nropre=1234"), 1);
    EXPECT_TRUE(QDir(dir().filePath("temp")).entryList(QDir::Files).isEmpty());
}

TEST_P(PreVendasTest, AFailureAtTheLastItemLeavesNoRowAndNoStockMoved)
{
    if (GetParam() != kv::data::Engine::SQLite)
        GTEST_SKIP() << "the failure is made by a SQLite trigger";
    db().exec("create trigger item_recusado before insert on pre1 when new.codigo=11 "
              "begin select raise(abort,'item recusado'); end");
    kv::presale::PreVendas pre(terminal(true));
    EXPECT_THROW(pre.salvar_prevenda(guardar()), kv::data::ScriptError);
    EXPECT_EQ(linhas(db(), "pre"), 0);
    EXPECT_EQ(linhas(db(), "pre1"), 0);
    EXPECT_EQ(linhas(db(), "pre2"), 0);
    EXPECT_DOUBLE_EQ(estoque(10), 20);
}

TEST_P(PreVendasTest, ReservedStockGoesBackOnceAndAQuoteMovesNone)
{
    local().exec("delete from venda");
    item(local(), 12, "OLEO", 3, 8, 0);
    kv::presale::PreVendas pre(terminal(true));
    pre.salvar_prevenda(guardar("JOAO", false));
    EXPECT_DOUBLE_EQ(estoque(12), 2);
    const QString orcamento = kv::presale::identificador_orcamento(pre.salvar_orcamento(guardar("JOAO", false)));
    EXPECT_EQ(orcamento, "5280000012356");
    EXPECT_DOUBLE_EQ(estoque(12), 2);

    // The typed id finds the pre-sale, never the quote of the same id.
    auto c = carga(true);
    const auto carregada = c.carregar_prevenda_codigo("JOAO");
    ASSERT_TRUE(carregada);
    EXPECT_FALSE(carregada->orcamento);
    EXPECT_EQ(carregada->numero, 1234);
    EXPECT_DOUBLE_EQ(estoque(12), 5);
    EXPECT_EQ(db().scalar("select status from pre where numero=1234").toString(), "B");
    EXPECT_EQ(linhas(local(), "venda where codigo=12 and qtde=3"), 1);
    EXPECT_TRUE(venda.tem_pre_venda);

    // Reactivated and loaded again: the stock went back already.
    db().exec("update pre set status='A' where numero=1234");
    ASSERT_TRUE(c.carregar_prevenda_codigo("JOAO"));
    EXPECT_DOUBLE_EQ(estoque(12), 5);

    // The quote's code loads the quote, as a quote.
    const auto doOrcamento = c.carregar_prevenda_codigo(orcamento);
    ASSERT_TRUE(doOrcamento);
    EXPECT_TRUE(doOrcamento->orcamento);
    EXPECT_EQ(db().scalar("select status from pre where numero=1235").toString(), "P");
    EXPECT_DOUBLE_EQ(estoque(12), 5);
    EXPECT_FALSE(c.carregar_prevenda_codigo(orcamento));  // finished
}

TEST_P(PreVendasTest, WithTheConferenceActiveAScannedPreSaleLoadsOnlyOnceApproved)
{
    kv::presale::PreVendas pre(terminal());
    pre.salvar_prevenda(guardar());
    auto c = carga(false, true);
    EXPECT_FALSE(c.carregar_prevenda_codigo("5200000012347"));
    EXPECT_EQ(alerts.texts().last(), kv::presale::kNaoConferida);
    EXPECT_EQ(linhas(local(), "venda"), 2);  // the sale on the screen is kept

    db().exec("update pre set conferencia_aprovada=true where numero=1234");
    EXPECT_TRUE(c.carregar_prevenda_codigo("5200000012347"));
}

TEST_P(PreVendasTest, AddingToAnOpenPreSaleRaisesItsTotalsAndKeepsTheOldPercentageForTheNewItems)
{
    kv::presale::PreVendas pre(terminal());
    pre.salvar_prevenda(guardar("MESA 4"));
    ASSERT_TRUE(pre.buscar_prevenda("MESA 4"));

    local().exec("delete from venda");
    item(local(), 12, "OLEO", 1, 10, 0);
    auto mais = guardar("MESA 4", false);
    mais.totais = {};
    mais.totais.bruto = mais.totais.liquido = mais.totais.aPagar = 10;
    mais.arredondamento = 0;
    pre.acrescentar_prevenda(pre.buscar_prevenda("MESA 4")->numero, mais);

    const auto row = db().query_row("select * from pre where numero=1234");
    EXPECT_DOUBLE_EQ(row->toDouble("vlbruto"), 60);
    EXPECT_DOUBLE_EQ(row->toDouble("vlpgto"), 50);
    EXPECT_DOUBLE_EQ(row->toDouble("vl_descontos_geral"), 10);
    EXPECT_NEAR(row->toDouble("percentual_desconto_geral"), 100.0 / 6, 1e-9);
    EXPECT_DOUBLE_EQ(db().scalar("select valor_total_liquido_geral from pre1 where codigo=12").toDouble(), 8);
    EXPECT_EQ(linhas(db(), "pre2"), 1);  // its payment lines stay

    // Once loaded it takes no more items, and says so.
    ASSERT_TRUE(carga().carregar_prevenda(1234, false));
    EXPECT_FALSE(pre.buscar_prevenda("MESA 4"));
    EXPECT_THROW(pre.acrescentar_prevenda(1234, mais), kv::data::ScriptError);
    EXPECT_EQ(linhas(db(), "pre1"), 3);
}

// Two terminals, each with its own connections, at the same moment.
TEST_P(PreVendasTest, TwoTerminalsAddingToAndLoadingOnePreSaleAtOnceNeitherLoseNorShareIt)
{
    kv::presale::PreVendas(terminal()).salvar_prevenda(guardar("MESA 4"));

    int rodada = 0;
    const auto em_dois_terminais = [this, &rodada](const std::function<void(kv::presale::TerminalPreVenda&)>& faz) {
        std::vector<std::thread> terminais;
        ++rodada;
        for (int t = 0; t < 2; ++t)
            terminais.emplace_back([this, t, rodada, &faz] {
                kv::data::Connection shared = open();
                kv::data::SqliteOptions options;
                options.mustExist = false;
                kv::data::Connection local =
                    kv::data::Connection::open_sqlite(dir().filePath(QStringLiteral("caixa%1_%2.db").arg(rodada).arg(t)), options);
                kv::test::create_tables(local, {"venda", "venda1", "venda2"});
                item(local, 12, "OLEO", 1, 10, 0);
                kv::sale::EstadoVenda estado;
                kv::presale::TerminalPreVenda terminal{local, shared, estado, operador(), clock,
                                                       dir().filePath(QStringLiteral("terminal%1").arg(t)), {}};
                faz(terminal);
            });
        for (std::thread& t : terminais)
            t.join();
    };

    auto mais = guardar("MESA 4", false);
    mais.totais = {};
    mais.totais.bruto = mais.totais.liquido = mais.totais.aPagar = 10;
    mais.arredondamento = 0;
    em_dois_terminais([&](kv::presale::TerminalPreVenda& t) {
        kv::presale::PreVendas(t).acrescentar_prevenda(1234, mais);
    });
    EXPECT_DOUBLE_EQ(db().scalar("select vlbruto from pre where numero=1234").toDouble(), 70);
    EXPECT_DOUBLE_EQ(db().scalar("select vlpgto from pre where numero=1234").toDouble(), 60);
    EXPECT_EQ(linhas(db(), "pre1 where nropre=1234"), 4);

    std::atomic<int> carregadas = 0;
    em_dois_terminais([&](kv::presale::TerminalPreVenda& t) {
        kv::platform::ScriptedAlerts avisos;
        kv::presale::CargaPreVenda c(t.local, t.shared, t.venda, avisos, clock, {});
        if (c.carregar_prevenda_codigo("MESA 4"))
            ++carregadas;
        else
            EXPECT_EQ(linhas(t.local, "venda"), 1);  // the loser's sale is untouched
    });
    EXPECT_EQ(carregadas, 1);
}

KV_BOTH_ENGINES(PreVendasTest);

} // namespace
