/*
 * Tests the sale in course as the sale screen drives it: storing a typed line and its arithmetic,
 * refusing impossible values with one alert, the preview while typing, editing a stored line,
 * totals by kind of line, title vouchers and clearing. Each test fills the fixture's shared
 * item(), calls grava_item or previa, then reads the stored row back from the terminal's local
 * database and compares it with totais() or soma(). Access checks go through the fixture's prompt,
 * and refusals are read from the recorded alerts.
 */
#include "sale/totais_linha.h"
#include "tests/sale/sale_fixture.h"

#include "core/rounding.h"
#include "sale/limites_item.h"

#include <cmath>

namespace {

using kv::core::to_cents;
using kv::sale::ModoDevolucao;
using kv::sale::TotaisVenda;
namespace tipo_linha = kv::sale::tipo_linha;

// The sale lives in the terminal's own SQLite file whatever the shop's engine.
class VendaTest : public kv::test::SaleTest {
protected:
    // Types a product line and presses Enter in the discount field.
    bool grava(double valor, double descontop, double qtde, double subtotal = 0, int tipo = tipo_linha::Venda)
    {
        auto& it = item();
        // This helper always types product 7 and copies valor into preco, so only price, discount,
        // quantity, typed total and kind of line vary.
        it.codigo = 7;
        it.ref = "PAR-8";
        it.descricao = "PARAFUSO SEXTAVADO 8MM";
        it.valor = valor;
        it.descontop = descontop;
        it.qtde = qtde;
        it.preco = valor;
        it.tipovenda = tipo;
        it.subtotalDefinido = subtotal > 0;
        it.subtotal = subtotal;
        return venda().grava_item();
    }

    // Gives the newest row by rowid. It dereferences the result, so at least one line must exist.
    kv::data::Row ultima_linha() { return *local().query_row("select * from venda order by rowid desc limit 1"); }

    void grava_titulo(int tipo, int codigo, double valor)
    {
        auto& it = item();
        it.codigo = codigo;
        it.ref = QString("DOC-%1").arg(codigo);
        it.descricao = "TITULO";
        it.valor = it.preco = valor;
        // Using the value as the minimum keeps title lines clear of the minimum price check, and
        // customer 4 is stored as the title's customer.
        it.minimo = valor;
        it.tipovenda = tipo;
        it.codigo_cliente = 4;
        ASSERT_TRUE(venda().grava_item());
    }
};

struct CasoLinha {
    const char* nome;
    double valor, descontop, qtde, subtotal;
    double desconto, liquidou, liquido, bruto, qtdeGravada;
};

TEST_P(VendaTest, LineArithmetic)
{
    // Worked cases. 3.33 percent off 10 gives a stored discount of 0.33, a unit net of 9.667 and a
    // total of 29.001 = 9.667 × 3. A typed 10.00 over a price of 4 stores 2.5 units. A typed 18.00
    // over 9.00 (10 less 10 percent) stores 2 units with a gross of 20. In the last case the typed
    // values are reduced to their shown decimals first: 2.0004 becomes 2.0 and 1.0006 becomes
    // 1.001.
    const CasoLinha casos[] = {
        {"discount", 10.0, 3.33, 3, 0, 0.33, 9.667, 29.001, 30.0, 3},
        {"typed total", 4.0, 0, 1, 10.0, 0, 4.0, 10.0, 10.0, 2.5},
        // The gross carries the discount, so gross minus discount is the
        // typed total that is charged.
        {"typed total with discount", 10.0, 10, 1, 18.0, 1.0, 9.0, 18.0, 20.0, 2},
        {"fields re-formatted", 2.0004, 1.005, 1.0006, 0, 0.02, 1.98, 1.98 * 1.001, 2.0 * 1.001, 1.001},
    };
    for (const CasoLinha& c : casos) {
        SCOPED_TRACE(c.nome);
        venda().limpa_venda();
        ASSERT_TRUE(grava(c.valor, c.descontop, c.qtde, c.subtotal));
        const auto linha = ultima_linha();
        EXPECT_DOUBLE_EQ(linha.toDouble("desconto"), c.desconto);
        EXPECT_DOUBLE_EQ(linha.toDouble("liquidou"), c.liquidou);
        EXPECT_NEAR(linha.toDouble("liquido"), c.liquido, 1e-9);
        EXPECT_NEAR(linha.toDouble("bruto"), c.bruto, 1e-9);
        EXPECT_NEAR(linha.toDouble("qtde"), c.qtdeGravada, 1e-9);
        const TotaisVenda& t = venda().totais();
        if (c.subtotal > 0) {
            // For typed totals the gross already carries the discount, so gross less discount must
            // equal the net to the cent.
            EXPECT_EQ(to_cents(t.bruto - t.desconto), to_cents(t.liquido)) << "charged differs from the net shown";
        }
        // After limpa_venda this is the only line, so the amount to pay is its net.
        EXPECT_EQ(to_cents(t.aPagar), to_cents(c.liquido));
    }
}

TEST_P(VendaTest, StoredLineCarriesProductOperatorAndCleansTexts)
{
    operador().set_vendedor(3, "JOAO VENDEDOR");
    item().marca = "FÁBRICA & CIA";
    item().barra = "7891234567895";
    item().entregar = true;
    ASSERT_TRUE(grava(5.0, 0, 2));
    const auto linha = ultima_linha();
    // The stored brand loses its accent, and "&" becomes "E".
    EXPECT_EQ(linha.toString("marca"), "FABRICA E CIA");
    EXPECT_EQ(linha.toString("barra"), "7891234567895") << "read by supplier returns and labels";
    EXPECT_EQ(linha.toInt("codigo_vendedor"), 3);
    EXPECT_EQ(linha.toString("nome_vendedor"), "JOAO VENDEDOR");
    EXPECT_EQ(linha.toDate("data_entrega"), agora().date());
    // Marking the item for delivery stores it as not yet delivered, with today as its delivery
    // date.
    EXPECT_TRUE(linha.toBool("produto_nao_entregue"));
    EXPECT_TRUE(item().novo) << "the item is cleared for the next line";
    EXPECT_EQ(item().codigo, 0);
}

TEST_P(VendaTest, ImpossibleLinesAreRefusedWhateverTheScreenSent)
{
    const double enorme = 1e308;
    struct Caso {
        const char* nome;
        double valor, descontop, qtde, subtotal;
        QString motivo;
    } casos[] = {
        {"pasted negative quantity", 10.0, 0, -5, 0, kv::sale::kQuantidadeInvalida},
        {"zero quantity", 10.0, 0, 0, 0, kv::sale::kQuantidadeInvalida},
        {"negative price", -10.0, 0, 1, 0, kv::sale::kValorNegativo},
        {"negative discount", 10.0, -10, 1, 0, kv::sale::kValorNegativo},
        {"discount above the price", 10.0, 150, 1, 0, kv::sale::kDescontoAcimaDoTotal},
        {"quantity beyond the fields", 10.0, 0, enorme, 0, kv::sale::kValorForaDoLimite},
        {"price times quantity overflows", enorme, 0, enorme, 0, kv::sale::kValorForaDoLimite},
        {"not a number", 10.0, 0, std::nan(""), 0, kv::sale::kValorForaDoLimite},
        {"typed total beyond the fields", 10.0, 0, 1, enorme, kv::sale::kValorForaDoLimite},
        {"line total beyond 9 digits", 99'999'999.0, 0, 99, 0, kv::sale::kValorForaDoLimite},
        {"tiny price makes the quantity of a typed total huge", 0.001, 0, 1, 999'999.0,
         kv::sale::kValorForaDoLimite},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        alerts.clear();
        bool gravou = true;
        EXPECT_NO_THROW(gravou = grava(c.valor, c.descontop, c.qtde, c.subtotal));
        EXPECT_FALSE(gravou);
        EXPECT_EQ(alerts.texts(), QStringList{c.motivo});
        EXPECT_EQ(linhas(), 0);
        EXPECT_EQ(venda().totais().aPagar, 0);
    }

    // Returned goods come back in positive quantities too.
    venda().set_devolucao(ModoDevolucao{123, 2, 0});
    alerts.clear();
    EXPECT_FALSE(grava(8.0, 0, -2));
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kQuantidadeInvalida});
    EXPECT_EQ(linhas(), 0);
}

TEST_P(VendaTest, PreviewOfANumberNoFieldCanShowPutsTheFieldBack)
{
    auto& it = item();
    it.preco = 12.0;
    it.valor = 12.0;
    // A quantity no field can show makes the preview alert and put the quantity back to 1, giving
    // a total of 12.
    it.qtde = 1e308;
    EXPECT_NO_THROW(venda().previa(false));
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kValorForaDoLimite});
    EXPECT_DOUBLE_EQ(it.qtde, 1.0);
    EXPECT_DOUBLE_EQ(it.total, 12.0);

    alerts.clear();
    it.qtde = -5;
    venda().previa(false);
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kQuantidadeInvalida});
    EXPECT_DOUBLE_EQ(it.qtde, 1.0);
}

TEST_P(VendaTest, StoringAnEditOfALineNoLongerThereStoresNothing)
{
    ASSERT_TRUE(grava(5.0, 0, 2));
    const qint64 rowid = local().scalar("select rowid from venda").toLongLong();
    ASSERT_TRUE(venda().produto(rowid));
    local().exec("delete from venda");
    item().qtde = 3;

    // The row under edit was deleted, so storing refuses with kItemForaDaVenda and leaves edit
    // mode.
    EXPECT_FALSE(venda().grava_item());
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kItemForaDaVenda});
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(item().novo) << "no longer editing";
    EXPECT_EQ(venda().linha_atual(), 0);
}

TEST_P(VendaTest, TypedTotalOverZeroPriceIsRefused)
{
    // With a zero price no quantity can be derived from a typed total.
    EXPECT_FALSE(grava(0.0, 0, 1, 10.0));
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kSemPrecoParaQuantidade});
    EXPECT_EQ(linhas(), 0);
}

TEST_P(VendaTest, BelowMinimumPriceNeedsAccess236)
{
    item().minimo = 9.70;
    ninguem_autoriza();
    // 10 less 5 percent is 9.50, below the 9.70 minimum, so the Desconto access is asked for.
    // Refused, it stores nothing.
    EXPECT_FALSE(grava(10.0, 5, 1));
    EXPECT_EQ(prompt().pedidos(), QList<int>{kv::data::codigo_acesso::Desconto});
    EXPECT_EQ(alerts.texts().last(), kv::sale::kNaoAutorizadoMinimo);
    EXPECT_EQ(linhas(), 0);

    supervisor_autoriza();
    EXPECT_TRUE(grava(10.0, 5, 1));
    EXPECT_EQ(linhas(), 1);

    // At the minimum itself no one is asked.
    item().minimo = 9.50;
    // 9.50 equals the minimum, so no further authorization is asked and the prompt count stays at
    // 2.
    EXPECT_TRUE(grava(10.0, 5, 1));
    EXPECT_EQ(prompt().pedidos().size(), 2);
}

TEST_P(VendaTest, TotalsByKindOfLine)
{
    ASSERT_TRUE(grava(10.0, 0, 2));                           // 20 goods
    ASSERT_TRUE(grava(30.0, 0, 1, 0, tipo_linha::Servicos));  // 30 labour
    ASSERT_TRUE(grava(5.0, 0, 1, 0, tipo_linha::Despesas));   // 5 expense
    // One receivable title of 12.50 is added to the sale.
    grava_titulo(tipo_linha::RecebimentoTitulo, 40, 12.5);
    venda().set_devolucao(ModoDevolucao{123, 2, 0});
    ASSERT_TRUE(grava(8.0, 0, 1));  // returned, red
    const auto devolvida = ultima_linha();
    EXPECT_EQ(devolvida.toInt("tipo"), tipo_linha::Devolucao);
    EXPECT_EQ(devolvida.toInt("cupom"), 123);
    EXPECT_EQ(devolvida.toString("nome_cliente"), "CONSUMIDOR");

    const TotaisVenda& t = venda().soma();
    // The gross sums goods 20, labour 30, expense 5 and title 12.50 to 67.50, without the returned
    // 8.00, which is kept apart. The amount to pay is 67.50 − 8.00 = 59.50, and the quantity label
    // sums 2+1+1+1+1 units to 6.
    EXPECT_DOUBLE_EQ(t.bruto, 67.5);
    EXPECT_DOUBLE_EQ(t.liquido, 67.5);
    EXPECT_DOUBLE_EQ(t.mo, 30.0);
    EXPECT_DOUBLE_EQ(t.despesas, 5.0);
    EXPECT_DOUBLE_EQ(t.cr, 12.5);
    EXPECT_DOUBLE_EQ(t.devolucao, 8.0);
    EXPECT_DOUBLE_EQ(t.aPagar, 59.5);
    EXPECT_DOUBLE_EQ(venda().total_liquido(), 67.5);
    EXPECT_EQ(venda().rotulo_qtde(), "6,00");
}

TEST_P(VendaTest, ReturnsBeyondPurchasesLeaveANegativeAmountToPay)
{
    ASSERT_TRUE(grava(10.0, 0, 1));
    venda().set_devolucao(ModoDevolucao{77, 1, 0});
    ASSERT_TRUE(grava(25.0, 0, 1));
    // 10.00 bought less 25.00 returned leaves −15.00 to pay.
    EXPECT_DOUBLE_EQ(venda().totais().aPagar, -15.0);
}

TEST_P(VendaTest, EmptySale)
{
    const TotaisVenda& t = venda().soma();
    EXPECT_EQ(t.bruto, 0);
    EXPECT_EQ(t.aPagar, 0);
    EXPECT_EQ(venda().total_liquido(), 0);
    EXPECT_EQ(venda().rotulo_qtde(), "0,00");
    // With no lines, osnro() gives −1.
    EXPECT_EQ(venda().osnro(), -1);
}

TEST_P(VendaTest, PayableTitleKeepsOneVoucherRowHoweverOftenTotalsRun)
{
    ASSERT_TRUE(grava(50.0, 0, 1));
    grava_titulo(tipo_linha::TituloPagar, 31, 20.0);
    // Running the totals several times must not add voucher rows.
    for (int i = 0; i < 3; ++i)
        venda().soma();
    // Entering the same title again replaces its line.
    grava_titulo(tipo_linha::TituloPagar, 31, 20.0);
    grava_titulo(tipo_linha::TituloPagar, 32, 5.0);
    venda().soma();

    // Each payable title gives one "VALE COMPRAS" row in venda1 with a negative value, and
    // entering the same title again replaces its line instead of adding one. valor_cp is 20 + 5 =
    // 25.
    const auto vales = local().query("select numero, valor, vlnominal, forma, evento, venc from venda1 order by rowid");
    ASSERT_EQ(vales.size(), 2u);
    EXPECT_EQ(vales[0].toString("numero"), "31");
    EXPECT_DOUBLE_EQ(vales[0].toDouble("valor"), -20.0);
    EXPECT_DOUBLE_EQ(vales[0].toDouble("vlnominal"), -20.0);
    EXPECT_EQ(vales[0].toString("forma"), "VALE COMPRAS");
    EXPECT_EQ(vales[0].toInt("evento"), 0);
    EXPECT_EQ(vales[0].toDate("venc"), agora().date());
    EXPECT_DOUBLE_EQ(vales[1].toDouble("valor"), -5.0);
    EXPECT_EQ(linhas(), 3);
    EXPECT_DOUBLE_EQ(venda().valor_cp(), 25.0);
    const auto titulo = *local().query_row("select bruto, qtde, estoque from venda where codigo=31");
    // The title line itself adds nothing to the gross and keeps a quantity of 1.
    EXPECT_EQ(titulo.toDouble("bruto"), 0.0);
    EXPECT_EQ(titulo.toDouble("qtde"), 1.0);

    // A payment the operator added on the payment screen is left alone.
    local().exec("insert into venda1 (forma, valor, evento) values ('DINHEIRO', 10, 0)");
    local().exec("delete from venda where codigo=32");
    venda().soma();
    // Deleting title 32 removes its voucher, while the cash payment row stays: one voucher plus
    // the cash row make 2.
    EXPECT_EQ(local().scalar("select count(*) from venda1").toInt(), 2);
    EXPECT_EQ(local().scalar("select count(*) from venda1 where forma='DINHEIRO'").toInt(), 1);
}

TEST_P(VendaTest, ReceivableTitleEnteredTwiceIsOneLine)
{
    grava_titulo(tipo_linha::RecebimentoTitulo, 40, 12.5);
    // The same receivable title entered again keeps one line, with the later value of 13.00.
    grava_titulo(tipo_linha::RecebimentoTitulo, 40, 13.0);
    EXPECT_EQ(linhas(), 1);
    EXPECT_DOUBLE_EQ(venda().totais().cr, 13.0);
    EXPECT_EQ(ultima_linha().toInt("codigocli"), 4);
}

TEST_P(VendaTest, EditingALineRoundsToTheShownDecimals)
{
    item().minimo = 4.004;
    item().custo = 2.226;
    ASSERT_TRUE(grava(5.0, 0, 2));
    const qint64 rowid = local().scalar("select rowid from venda").toLongLong();
    // Extra decimals are written straight into the row to check that loading the line rounds them.
    local().exec("update venda set valor=5.0004, preco=5.0004 where rowid=?", {rowid});

    ASSERT_TRUE(venda().produto(rowid));
    EXPECT_FALSE(item().novo);
    EXPECT_DOUBLE_EQ(item().valor, 5.0);
    EXPECT_DOUBLE_EQ(item().minimo, 4.0);
    // Loading rounds to two decimals: 5.0004 becomes 5.0, 4.004 becomes 4.0 and 2.226 becomes
    // 2.23. Storing the edit with 3 units updates the same row, so its net is 15.00.
    EXPECT_DOUBLE_EQ(item().custo, 2.23);
    item().qtde = 3;
    ASSERT_TRUE(venda().grava_item());
    EXPECT_EQ(linhas(), 1);
    const auto linha = ultima_linha();
    EXPECT_DOUBLE_EQ(linha.toDouble("valor"), 5.0);
    EXPECT_DOUBLE_EQ(linha.toDouble("minimo"), 4.0);
    EXPECT_DOUBLE_EQ(linha.toDouble("custo"), 2.23);
    EXPECT_DOUBLE_EQ(linha.toDouble("liquido"), 15.0);
}

TEST_P(VendaTest, OnlyProductLinesCanBeEdited)
{
    grava_titulo(tipo_linha::RecebimentoTitulo, 40, 12.5);
    // Title lines cannot be loaded for editing, and the item stays new.
    EXPECT_FALSE(venda().produto(local().scalar("select rowid from venda").toLongLong()));
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kItemNaoAlteravel});
    EXPECT_TRUE(item().novo);
}

TEST_P(VendaTest, SaleSurvivesARestartAndIsCleared)
{
    ASSERT_TRUE(grava(10.0, 3.33, 3));
    local().exec("insert into venda1 (forma, valor) values ('DINHEIRO', 30)");
    local().exec("insert into venda2 (forma, valor) values ('CARTAO', 30)");
    reopen_local();
    // The sale object is rebuilt on the reopened local file, and the totals are recomputed from
    // the stored line: 29.001.
    venda_.emplace(local(), operador(), alerts, clock);
    EXPECT_NEAR(venda().soma().liquido, 29.001, 1e-9);

    venda().limpa_venda();
    // Clearing must empty the lines and both payment tables.
    for (const char* tabela : {"venda", "venda1", "venda2"})
        EXPECT_EQ(local().scalar(QString("select count(*) from ") + tabela).toInt(), 0) << tabela;
    EXPECT_EQ(venda().totais().aPagar, 0);
}

TEST_P(VendaTest, PreviewWhileTyping)
{
    auto& it = item();
    it.valor = 10.0;
    it.descontop = 3.33;
    it.qtde = 0;
    kv::sale::previa(it, false);
    // With false the preview leaves a quantity of 0 alone; with true it sets it to 1.
    EXPECT_EQ(it.qtde, 0.0);
    kv::sale::previa(it, true);
    EXPECT_EQ(it.qtde, 1.0);
    it.qtde = 3;
    kv::sale::previa(it, false);
    EXPECT_DOUBLE_EQ(it.descontoUnitario, 0.33);
    EXPECT_DOUBLE_EQ(it.liquidoUnitario, 9.67);
    // The preview rounds a unit first: 0.33 of discount and 9.67 net a unit, so 3 units give
    // 29.01, whereas the stored line gives 29.001.
    EXPECT_DOUBLE_EQ(it.total, 29.01);
}

TEST_P(VendaTest, ReturnedQuantityIsBoundByWhatWasSold)
{
    ModoDevolucao modo{501, 3, 0};
    modo.saldo = 2.0;
    venda().set_devolucao(modo);
    item().valor = 4.0;
    item().qtde = 2.0;
    venda().previa(false);
    EXPECT_TRUE(alerts.texts().isEmpty());
    item().qtde = 2.5;
    venda().previa(false);
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kDevolucaoMaiorQueVenda});
    // A balance of 2 returnable units caps the quantity: 2.5 is refused, the quantity goes back to
    // 2 and the total to 8.00.
    EXPECT_DOUBLE_EQ(item().qtde, 2.0);
    EXPECT_DOUBLE_EQ(item().total, 8.0);
}

// The sale lives in the terminal's SQLite file, so only that engine is run.
INSTANTIATE_TEST_SUITE_P(Terminal, VendaTest, ::testing::Values(kv::data::Engine::SQLite), kv::test::engine_name);

} // namespace
