// A pre-sale terminal parks the sale; a cashier terminal of the same shop
// confers the goods and loads the pre-sale by the code on its ticket.

#include "presale/carga_pre_venda.h"
#include "presale/codigos_pre_venda.h"
#include "presale/conferencia_pre_venda.h"
#include "presale_fixture.h"

#include "core/check_digits.h"

#include <QDir>

namespace {

class DoisTerminaisTest : public kv::test::PresaleTest {
protected:
    void SetUp() override
    {
        PresaleTest::SetUp();
        db().exec("update funcion set id=? where codigo=7", {cracha(7)});
        db().exec("insert into acessos (codigo,acesso) values (7,216)");
        kv::data::SqliteOptions options;
        options.mustExist = false;
        QDir().mkpath(dir().filePath("caixa"));
        caixa.emplace(kv::data::Connection::open_sqlite(dir().filePath("caixa/local.db"), options));
        kv::test::create_tables(*caixa, {"venda", "venda1", "venda2", "path"});
        caixa->exec("insert into path (KV_Ativar_Conferencia_de_PreVenda,KV_baixarestoqueprevenda) values (?,?)",
                    {true, true});
        local().exec("insert into path (KV_prevenda,KV_baixarestoqueprevenda) values (?,?)", {true, true});
    }

    std::optional<kv::data::Connection> caixa;  // the cashier terminal's local.db
};

TEST_P(DoisTerminaisTest, ThePreSaleTerminalParksAndTheCashierConfersLoadsAndFinishes)
{
    // The pre-sale terminal: its setting makes it park the sale.
    kv::presale::TerminalPreVenda balcao = terminal();
    balcao.config = kv::presale::le_configuracao_pre_venda(local());
    ASSERT_TRUE(balcao.config.terminalPreVenda);
    const qint64 numero = kv::presale::PreVendas(balcao).salvar_prevenda(guardar());
    kv::presale::limpar_venda(local());
    const QString ticket = kv::presale::identificador_pre_venda(numero);
    EXPECT_DOUBLE_EQ(estoque(10), 18);  // held for the customer

    // The cashier: an unconferred pre-sale does not load.
    const kv::presale::ConfiguracaoPreVenda config = kv::presale::le_configuracao_pre_venda(*caixa);
    kv::sale::EstadoVenda vendaDoCaixa;
    kv::presale::CargaPreVenda carga(*caixa, db(), vendaDoCaixa, alerts, clock, config);
    EXPECT_FALSE(carga.carregar_prevenda_codigo(ticket));

    // The checker rings up the goods, shows his badge, scans the ticket.
    item(*caixa, 11, "FEIJAO 1KG", 1, 30, 0);
    item(*caixa, 10, "ARROZ 5KG", 2, 10, 0);
    kv::presale::ConferenciaPreVenda conferencia(*caixa, db());
    kv::data::Funcionario conferente;
    ASSERT_EQ(conferencia.identificar(cracha(7), conferente), kv::presale::ResultadoCracha::Conferente);
    const auto aConferir = conferencia.buscar(ticket);
    ASSERT_TRUE(aConferir);
    ASSERT_TRUE(conferencia.conferir_prevenda(aConferir->numero));
    conferencia.aprovar(aConferir->numero, conferente.codigo, clock.now());
    EXPECT_EQ(linhas(*caixa, "venda"), 0);

    // Now the ticket loads the sale at the cashier, with its payment, and
    // the stock held goes back for the sale to take.
    const auto carregada = carga.carregar_prevenda_codigo(ticket);
    ASSERT_TRUE(carregada);
    EXPECT_TRUE(carregada->formas);
    EXPECT_DOUBLE_EQ(carregada->vlpgto, 40);
    EXPECT_EQ(linhas(*caixa, "venda"), 2);
    EXPECT_EQ(linhas(*caixa, "venda1"), 1);
    EXPECT_TRUE(vendaDoCaixa.pre_venda_Conferida);
    EXPECT_EQ(vendaDoCaixa.Codigo_conferente, 7);
    EXPECT_DOUBLE_EQ(estoque(10), 20);
    EXPECT_EQ(db().scalar("select status from pre where numero=?", {numero}).toString(), "B");
    EXPECT_FALSE(carga.carregar_prevenda_codigo(ticket)) << "finished";
}

KV_BOTH_ENGINES(DoisTerminaisTest);

} // namespace
