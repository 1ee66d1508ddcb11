/*
 * Drives whole sale closings through the Loja helper of ClosingTest. Each case stocks products
 * (add_produto), adds sale lines (vende) and payment lines (paga), sets the typed totals (totais)
 * and calls fecha. The ResultadoFechamento it returns carries ok, the messages, the sale number,
 * movement, change, voucher and journal file. The cases then read the shop database and the local
 * venda tables. They check both what an accepted closing writes and that a refused one writes
 * nothing, takes no sale number and keeps the local sale. Each case runs on both database engines.
 */
#include "tests/closing/closing_fixture.h"

#include "closing/journal.h"
#include "closing/verificacao_recebimento.h"
#include "core/check_digits.h"

#include <QFile>
#include <QFileInfo>

using kv::closing::ResultadoFechamento;
using kv::data::Row;

namespace {

class FechacupomTest : public kv::test::ClosingTest {
protected:
    // Throws, failing the case, when there is no row.
    Row row(const QString& sql) { return db().query_row(sql).value(); }

    // A sale of two units of product 10 at 35,00: total 70,00.
    void venda_simples()
    {
        loja().add_produto(10, 5);
        loja().vende(10, 2, 35);
    }

    // Closes and flags a failure with the closing's own message, but still returns the result so
    // the case can go on checking.
    ResultadoFechamento fecha_ok()
    {
        const ResultadoFechamento r = loja().fecha();
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return r;
    }

    // Shared by the refusal tests: header, register event and payment rows must all be absent.
    void expect_nada_gravado()
    {
        EXPECT_EQ(count("select count(*) from cupom"), 0);
        EXPECT_EQ(count("select count(*) from pdv1"), 0);
        EXPECT_EQ(count("select count(*) from cupom2"), 0);
    }
};

TEST_P(FechacupomTest, CashSaleWithChangeWritesItsRowsInOrderAndEmptiesTheSale)
{
    venda_simples();
    // paga takes the form, its evento, the amount handed over and extra column values; here 100 in
    // cash pays a 70 sale with 30 back.
    loja().paga("DINHEIRO", 0, 100, {{"saldo", 70}, {"abatertroco", true}, {"valortroco", 30}});
    loja().totais(70, 100);
    loja().venda().Venda_Codigo_Cliente = "1";
    loja().venda().nomeCliente = "CONSUMIDOR";

    const ResultadoFechamento r = fecha_ok();
    // The sale number also keys the items: item 12301 below is 123 × 100 + 1.
    EXPECT_EQ(r.numero, 123);
    EXPECT_EQ(r.movimento, 1001);
    EXPECT_DOUBLE_EQ(r.troco, 30.0);
    EXPECT_DOUBLE_EQ(r.vale, 0.0);
    EXPECT_EQ(loja().venda().numero_ultimo_cupom_emitido, 123);
    // The journal file is named after the sale number padded to nine digits.
    EXPECT_EQ(QFileInfo(r.arquivoLote).fileName(), "cupom_000000123.txt");

    const QStringList linhas = journal(r.arquivoLote);
    // Seven statements in a fixed order: header, item, two stock updates, register event, payment,
    // end marker.
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_TRUE(linhas[0].startsWith("insert into cupom (numero,"));
    EXPECT_TRUE(linhas[1].startsWith("insert into cupom1(numero,item,codigo,qtde,valor,custo,desconto) values(123,12301,10,"));
    // Sets a null stock to 0 first, since in SQL null minus 2 stays null and the decrement after
    // it would be lost.
    EXPECT_EQ(linhas[2], "update produtos set qtde=0 where codigo=10 and qtde is null;");
    // The quantity is written with five decimals and the sale date is stamped as the last sale.
    EXPECT_EQ(linhas[3], "update produtos set qtde=qtde-2.00000,data_ultima_venda='2026-03-10' where codigo=10;");
    EXPECT_TRUE(linhas[4].startsWith("insert into pdv1 "));
    EXPECT_TRUE(linhas[5].startsWith("insert into cupom2 "));
    EXPECT_EQ(linhas[6], kv::closing::kFimDoJournal + ";");

    const Row cupom = row("select * from cupom");
    EXPECT_EQ(cupom.toInt("numero"), 123);
    EXPECT_EQ(cupom.toDate("data"), QDate(2026, 3, 10));
    EXPECT_EQ(cupom.toInt("codigo"), 1);
    EXPECT_DOUBLE_EQ(cupom.toDouble("produtos"), 70.0);
    EXPECT_DOUBLE_EQ(cupom.toDouble("servicos"), 0.0);
    EXPECT_DOUBLE_EQ(cupom.toDouble("total"), 70.0);
    EXPECT_DOUBLE_EQ(cupom.toDouble("movimento"), 1001.0);
    EXPECT_DOUBLE_EQ(cupom.toDouble("id"), 999.0);
    EXPECT_EQ(cupom.toInt("vendedor"), 12);
    EXPECT_EQ(cupom.toString("terminal"), "CAIXA1");
    EXPECT_EQ(cupom.toInt("Turno_Numero"), 8);
    EXPECT_EQ(cupom.toInt("numero_receita_filial"), 123);
    EXPECT_EQ(cupom.toInt("filial_geradora_da_receita"), 3);
    EXPECT_EQ(cupom.toString("chave_compra"), "");

    const Row item = row("select * from cupom1");
    EXPECT_EQ(item.toInt("item"), 12301);
    EXPECT_DOUBLE_EQ(item.toDouble("qtde"), 2.0);
    EXPECT_DOUBLE_EQ(item.toDouble("valor"), 35.0);
    // Stock 5 minus the 2 units sold.
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=10").toDouble("qtde"), 3.0);

    const Row evento = row("select * from pdv1");
    // The event takes the shift number, the same 8 stored in Turno_Numero.
    EXPECT_EQ(evento.toInt("numero"), 8);
    EXPECT_EQ(evento.toInt("status"), 1);
    EXPECT_EQ(evento.toInt("evento"), 0);
    EXPECT_EQ(evento.toString("coo"), "000000123");
    EXPECT_EQ(evento.toString("forma"), "DINHEIRO");
    // The register takes in the 70 of the sale, not the 100 handed over; the change is not income.
    EXPECT_DOUBLE_EQ(evento.toDouble("entrada"), 70.0);
    EXPECT_EQ(evento.toInt("cupom"), 123);

    const Row pagamento = row("select * from cupom2");
    EXPECT_EQ(pagamento.toString("dup"), "5140000123011");
    // valor keeps what was handed over (100) and vl_pgto_liquido what stayed (70).
    EXPECT_DOUBLE_EQ(pagamento.toDouble("valor"), 100.0);
    EXPECT_DOUBLE_EQ(pagamento.toDouble("vl_pgto_liquido"), 70.0);
    EXPECT_TRUE(pagamento.toBool("pgto"));

    // A closed sale empties all three local tables so the next sale starts clean.
    for (const char* tabela : {"venda", "venda1", "venda2"})
        EXPECT_EQ(loja().count_local(tabela), 0) << tabela;
    QFile log(loja().log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log shows the amount with a decimal comma.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("LANÇAMENTO DE VENDA NRo.:123 R$ 70,00 CLIENTE:1 CONSUMIDOR"));
}

TEST_P(FechacupomTest, ChangeTurnedIntoAVoucherIsNotAlsoHandedBack)
{
    venda_simples();
    loja().paga("DINHEIRO", 0, 100, {{"saldo", 70}, {"abatertroco", true}, {"valortroco", 30}});
    // totais must repeat the 30 of change, and only trocoComoVale decides that it becomes a
    // voucher.
    loja().totais(70, 100);  // the change computation of F12 shows 30,00 again
    loja().pagamento().trocoComoVale = true;
    loja().pagamento().edtvlvale = 30;
    loja().venda().Venda_Codigo_Cliente = "25";
    loja().venda().nomeCliente = "JOÃO DA SILVA";

    const ResultadoFechamento r = fecha_ok();
    // The 30 goes into vale and troco drops to 0, so it is not paid out twice.
    EXPECT_DOUBLE_EQ(r.troco, 0.0);
    EXPECT_DOUBLE_EQ(r.vale, 30.0);
    const Row vale = row("select * from cupom6");
    EXPECT_EQ(vale.toString("documento"), "5340000001238");
    EXPECT_DOUBLE_EQ(vale.toDouble("valor"), 30.0);
    const Row cp = row("select * from cp");
    // The voucher is an open payable (tipo 3) in the buyer's name, tied to sale 123, that a later
    // sale can spend.
    EXPECT_EQ(cp.toInt("codigo"), 25);
    EXPECT_EQ(cp.toString("descricao"), "VALE COMPRAS DE TROCO");
    EXPECT_EQ(cp.toString("documento"), "5340000001238");
    EXPECT_EQ(cp.toInt("tipo"), 3);
    EXPECT_FALSE(cp.toBool("baixado"));
    EXPECT_EQ(cp.toInt("cupom"), 123);
    // The voucher gets its own register event of 30, described by the journal file name.
    const Row evento = row("select * from pdv1 where status=4");
    EXPECT_DOUBLE_EQ(evento.toDouble("entrada"), 30.0);
    EXPECT_EQ(evento.toString("descricao"), "cupom_000000123.txt");
    // What the register took in is what was handed over.
    EXPECT_DOUBLE_EQ(db().scalar("select sum(entrada) from pdv1").toDouble(), 100.0);
}

TEST_P(FechacupomTest, VoucherPaysOnceAndOnlyWhileOpen)
{
    // An open voucher of tipo 3 worth the whole sale, paid below with evento 5.
    kv::test::insertRow(db(), "cp", {{"documento", "5340000000992"}, {"tipo", 3}, {"baixado", false}, {"valor", 70}});
    venda_simples();
    loja().paga("VALE", 5, 70, {{"numero", "5340000000992"}});
    loja().totais(70, 70);
    fecha_ok();
    // Spending the voucher settles it in the same closing.
    EXPECT_TRUE(row("select baixado from cp where documento='5340000000992'").toBool("baixado"));
    const Row evento = row("select * from pdv1");
    EXPECT_EQ(evento.toInt("status"), 1);
    EXPECT_EQ(evento.toInt("evento"), 5);
    // This event's coo has six digits, while the cash sale above had nine.
    EXPECT_EQ(evento.toString("coo"), "000123");

    // The same voucher again, now settled: the whole closing is refused.
    loja().vende(10, 1, 35);
    loja().paga("VALE", 5, 35, {{"numero", "5340000000992"}});
    loja().totais(35, 35);
    const ResultadoFechamento segunda = loja().fecha();
    EXPECT_FALSE(segunda.ok);
    // comando holds the statement that failed: the voucher is no longer open, so settling it
    // matches nothing.
    EXPECT_TRUE(segunda.comando.startsWith("update cp set baixado=true")) << segunda.comando.toStdString();
    EXPECT_EQ(count("select count(*) from cupom"), 1);
    // Stock is still 3: the second sale's unit was not taken, so the whole second closing was
    // undone.
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=10").toDouble("qtde"), 3.0);
    EXPECT_EQ(loja().count_local("venda"), 1);

    // One voucher typed twice in one sale is refused before any number is taken.
    loja().local().exec("delete from venda1");
    kv::test::insertRow(db(), "cp", {{"documento", "5340000000993"}, {"tipo", 3}, {"baixado", false}, {"valor", 40}});
    loja().paga("VALE", 5, 20, {{"numero", "5340000000993"}});
    loja().paga("VALE", 5, 15, {{"numero", "5340000000993"}});
    const QVariant contador = db().scalar("select CUPOM_Numero_sequencial from sistema");
    EXPECT_EQ(loja().fecha().mensagem, kv::closing::kValeRepetido);
    // The sale counter is read before and after, proving the duplicate is caught before a number
    // is drawn.
    EXPECT_EQ(db().scalar("select CUPOM_Numero_sequencial from sistema"), contador);
}

TEST_P(FechacupomTest, InstalmentsBecomeReceivablesOfTheBuyerOrOfTheFormsOwner)
{
    // A form with codigo_cliente 500 belongs to a third party; CREDIARIO's 0 leaves its titles
    // with the buyer.
    kv::test::insertRow(db(), "formas", {{"descricao", "CARTAO LOJA"}, {"evento", 1}, {"codigo_cliente", 500}});
    kv::test::insertRow(db(), "formas", {{"descricao", "CREDIARIO"}, {"evento", 1}, {"codigo_cliente", 0}});
    loja().add_produto(10, 5);
    loja().vende(10, 3, 100);
    loja().venda().Venda_Codigo_Cliente = "25";
    loja().venda().nomeCliente = "JOAO DA SILVA";
    for (int i = 1; i <= 2; ++i)
        loja().paga("CREDIARIO", 1, 100, {{"venc", QDate(2026, 3, 10).addMonths(i)}});
    loja().paga("CARTAO LOJA", 1, 100, {{"venc", QDate(2026, 4, 10)}});
    loja().totais(300, 300);
    fecha_ok();

    const kv::data::Rows titulos = db().query("select * from cr order by nro");
    ASSERT_EQ(titulos.size(), 3u);
    // Each title gets its own document, in the order of the payment lines.
    const QStringList documentos{"5140000123011", "5140000123028", "5140000123035"};
    for (int i = 0; i < 3; ++i) {
        const Row& t = titulos[std::size_t(i)];
        // Titles are numbered in sequence, here 41, 42 and 43.
        EXPECT_EQ(t.toInt("nro"), 41 + i);
        EXPECT_EQ(t.toString("documento"), documentos[i]);
        EXPECT_DOUBLE_EQ(t.toDouble("valor"), 100.0);
        EXPECT_FALSE(t.toBool("baixado"));
        EXPECT_EQ(t.toInt("cupom"), 123);
        EXPECT_EQ(t.toInt("id"), 61);
        EXPECT_EQ(t.toInt("cc"), 11);
        EXPECT_DOUBLE_EQ(t.toDouble("jurop"), 2.5);
        EXPECT_EQ(t.toInt("tolerancia"), 5);
        EXPECT_EQ(t.toInt("codigo_func_responsavel"), 12);
    }
    EXPECT_EQ(titulos[0].toInt("codigo"), 25);
    EXPECT_EQ(titulos[0].toString("nome"), "JOAO DA SILVA");
    EXPECT_EQ(titulos[0].toString("descricao"), "");
    // The second CREDIARIO line: 10 March 2026 plus two months.
    EXPECT_EQ(titulos[1].toDate("vencimento"), QDate(2026, 5, 10));
    // The card title is owed by the form's owner, and its description names the buyer the sale was
    // for.
    EXPECT_EQ(titulos[2].toInt("codigo"), 500);
    EXPECT_EQ(titulos[2].toString("nome"), "ADMINISTRADORA DE CARTOES");
    EXPECT_EQ(titulos[2].toString("descricao"), "VENDA PARA JOAO DA SILVA");
    // Each instalment leaves one register event of status 30 and one unpaid payment row.
    EXPECT_EQ(count("select count(*) from pdv1 where status=30 and evento=1 and coo='000000123'"), 3);
    EXPECT_EQ(count("select count(*) from cupom2 where pgto is not true"), 3);
}

// A tab or a line break kept in a stored text (an imported description, a
// name typed elsewhere) is a blank in the rows the closing copies it to.
TEST_P(FechacupomTest, ControlCharactersInCopiedTextsBecomeBlanks)
{
    // Sale 77 with item 1 must exist for the return line below to count against it.
    kv::test::insertRow(db(), "formas", {{"descricao", "CREDIARIO"}, {"evento", 1}, {"codigo_cliente", 0}});
    kv::test::insertRow(db(), "cupom1", {{"numero", 77}, {"item", 1}, {"codigo", 20}, {"qtde", 1}});
    loja().add_produto(10, 5);
    loja().add_produto(20, 5);
    loja().vende(10, 1, 100, {{"serie", "SN\t1"}});
    // The literal is split after \x7f because a hex escape swallows every hex digit after it, and
    // C and A are hex digits.
    loja().vende(20, 1, 10,
                 {{"descricao", "FEIJAO\nPRETO"}, {"marca", "MAR\x7f" "CA"}, {"devolucao", true}, {"tipo", 2},
                  {"destino", 0}, {"cupom", 77}, {"numero_do_item_para_devolucao", 1}, {"codigocli", 1}});
    loja().venda().Venda_Codigo_Cliente = "25";
    loja().venda().nomeCliente = "JOAO\tDA SILVA";
    loja().paga("CREDIARIO", 1, 90, {{"venc", QDate(2026, 4, 10)}});
    // 100 sold less the 10 returned leaves 90 on credit.
    loja().totais(90, 90);
    fecha_ok();

    EXPECT_EQ(row("select descricao from cupom5").toString("descricao"), "FEIJAO PRETO");
    EXPECT_EQ(row("select marca from devolve").toString("marca"), "MAR CA");
    // Each control character becomes a single blank: the tab in the serial, the line break in the
    // description, the DEL in the brand and the tab in the name.
    EXPECT_EQ(row("select serie from cupom13").toString("serie"), "SN 1");
    EXPECT_EQ(row("select nome from cr").toString("nome"), "JOAO DA SILVA");
}

TEST_P(FechacupomTest, AgreementCarriesTheSaleAsDebitAndWhatWasPaidAsCredit)
{
    loja().add_produto(10, 5);
    loja().add_produto(11, 5);
    loja().vende(10, 1, 60);
    // 2 × 20 = 40 gross with 10% off gives 36 net, so the sale totals 60 + 36 = 96.
    loja().vende(11, 2, 20, {{"descontop", 10}, {"liquidou", 18}, {"liquido", 36}});
    loja().venda().Venda_Codigo_Cliente = "25";
    loja().paga("DINHEIRO", 0, 16);
    // 16 in cash plus 80 on the agreement form (evento 7) pay the 96.
    loja().paga("CONVENIO", 7, 80);
    loja().totais(96, 96);
    fecha_ok();

    // One debit per product ordered by code, so index 1 is product 11.
    const kv::data::Rows debitos = db().query("select * from ficha where tipo_lancamento=0 order by produto");
    ASSERT_EQ(debitos.size(), 2u);
    EXPECT_DOUBLE_EQ(debitos[1].toDouble("debito"), 40.0);
    EXPECT_DOUBLE_EQ(debitos[1].toDouble("debito_liquido"), 36.0);
    EXPECT_DOUBLE_EQ(debitos[1].toDouble("desconto"), 10.0);
    EXPECT_EQ(debitos[1].toInt("venda"), 123);
    EXPECT_EQ(debitos[1].toInt("funcion"), 4);
    // The cash part is a credit of tipo 4 on the same account, described as a partial payment in
    // that form.
    const Row credito = row("select * from ficha where tipo_lancamento=4");
    EXPECT_EQ(credito.toString("descricao"), "PAGAMENTO PARCIAL DINHEIRO");
    EXPECT_DOUBLE_EQ(credito.toDouble("credito"), 16.0);
    // Two debits and one credit, all under one CP-prefixed document built from the sale number.
    EXPECT_EQ(count("select count(*) from ficha where codigo=25 and documento='CP-000000123'"), 3);
    // Only one receivable event is written, though two forms were used.
    EXPECT_EQ(count("select count(*) from pdv1 where status=30 and evento=1 and coo='000123'"), 1);
}

TEST_P(FechacupomTest, ReturnedGoodsGoToStockLossesOrWarrantyAndCountAgainstTheirOwnSale)
{
    // Every product starts at 10 units with cost 4 and bar code 789, so each row the return copies
    // can be matched.
    for (int codigo : {10, 20, 21, 22})
        loja().add_produto(codigo, 10, {{"custo", 4}, {"barra", "789"}});
    // Sale 77 item 1 already had one unit returned; sale 78 is another sale.
    for (int item = 1; item <= 3; ++item)
        kv::test::insertRow(db(), "cupom1", {{"numero", 77}, {"item", item}, {"codigo", 20}, {"qtde", 2}});
    // Item 1 of sale 77 has one unit back already; the row for sale 78 must be left alone.
    kv::test::insertRow(db(), "cupom14", {{"numero", 77}, {"item", 1}, {"qtde_devolvida", 1}});
    kv::test::insertRow(db(), "cupom14", {{"numero", 78}, {"item", 1}, {"qtde_devolvida", 5}});
    loja().vende(10, 1, 100);
    // destino 0, 1 and 2 send products 20, 21 and 22 back against items 1, 2 and 3 of sale 77.
    for (int destino = 0; destino < 3; ++destino)
        loja().vende(20 + destino, 1, 10,
                     {{"devolucao", true}, {"tipo", 2}, {"destino", destino}, {"cupom", 77},
                      {"numero_do_item_para_devolucao", destino + 1}, {"codigocli", 1}});
    loja().paga("DINHEIRO", 0, 70);
    // 100 sold less 3 × 10 returned leaves 70.
    loja().totais(70, 70);
    fecha_ok();

    EXPECT_EQ(count("select count(*) from cupom5 where venda_origem_numero=77 and barra='789'"), 3);
    // Each return row records the stock as 10 before and 11 after, whatever its destination.
    EXPECT_EQ(count("select count(*) from devolve where cupom=123 and nrvenda=77 and estoque=10 and estoqueatual=11"), 3);
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=20").toDouble("qtde"), 11.0);
    // The loss (destino 1) and the warranty (destino 2) do not come back into stock.
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=21").toDouble("qtde"), 10.0);
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=22").toDouble("qtde"), 10.0);
    EXPECT_DOUBLE_EQ(row("select custo from perdas where codigo=21").toDouble("custo"), 4.0);
    EXPECT_EQ(count("select count(*) from perdas"), 1);
    EXPECT_EQ(row("select funcion from garantia where codigo=22").toInt("funcion"), 4);
    EXPECT_EQ(count("select count(*) from garantia"), 1);
    // An existing count grows (1 + 1 = 2), a missing one starts at the amount returned, and sale
    // 78 keeps its 5.
    EXPECT_DOUBLE_EQ(row("select qtde_devolvida from cupom14 where numero=77 and item=1").toDouble("qtde_devolvida"), 2.0);
    EXPECT_DOUBLE_EQ(row("select qtde_devolvida from cupom14 where numero=77 and item=3").toDouble("qtde_devolvida"), 1.0);
    EXPECT_DOUBLE_EQ(row("select qtde_devolvida from cupom14 where numero=78 and item=1").toDouble("qtde_devolvida"), 5.0);
}

// Another terminal may have returned the same goods since this sale picked
// them: the count never passes what the item sold, and the whole closing
// gives way.
TEST_P(FechacupomTest, ReturnBeyondTheQuantitySoldRefusesTheWholeClosing)
{
    // One case: units sold, the count already returned (none when empty), the amount returned now,
    // and whether the closing should pass.
    struct Caso {
        const char* nome;
        double vendida;
        std::optional<double> jaDevolvida;
        double devolvendo;
        bool aceita;
    };
    // Returning exactly what is left is allowed. The last case fails by a fraction: 1 + 0.501 =
    // 1.501 is more than the 1.5 sold.
    const Caso casos[] = {
        {"the first return of all of it", 2, std::nullopt, 2, true},
        {"the rest of it", 3, 1, 2, true},
        {"one more than sold, first return", 1, std::nullopt, 2, false},
        {"returned already by another terminal", 1, 1, 1, false},
        {"a fraction beyond", 1.5, 1, 0.501, false},
    };
    // Each case takes a fresh sale number (501 to 505), which is also its product code, so no case
    // sees another's rows.
    int venda = 500;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ++venda;
        // The local sale is cleared because a refused closing below leaves its lines in place.
        loja().local().exec("delete from venda");
        loja().local().exec("delete from venda1");
        const int item = venda * 100 + 1;  // the item key is unique across sales
        loja().add_produto(venda, 0);
        kv::test::insertRow(db(), "cupom1", {{"numero", venda}, {"item", item}, {"codigo", venda}, {"qtde", caso.vendida}});
        if (caso.jaDevolvida)
            kv::test::insertRow(db(), "cupom14", {{"numero", venda}, {"item", item}, {"qtde_devolvida", *caso.jaDevolvida}});
        loja().vende(venda, caso.devolvendo, 10,
                     {{"devolucao", true}, {"tipo", 2}, {"destino", 0}, {"cupom", venda},
                      {"numero_do_item_para_devolucao", item}, {"codigocli", 1}});
        // The case tests only the return count, so nothing is paid and the totals are zero.
        loja().paga("DINHEIRO", 0, 0);
        loja().totais(0, 0);
        const int cupons = count("select count(*) from cupom");
        const ResultadoFechamento r = loja().fecha();
        EXPECT_EQ(r.ok, caso.aceita) << r.mensagem.toStdString();
        // coalesce turns the sum over no rows into 0 for the cases with no earlier return.
        const double devolvida = db().scalar(QStringLiteral("select coalesce(sum(qtde_devolvida),0) from cupom14 "
                                                            "where numero=%1").arg(venda)).toDouble();
        if (caso.aceita) {
            EXPECT_NEAR(devolvida, caso.jaDevolvida.value_or(0) + caso.devolvendo, 1e-9);
            continue;
        }
        // The message takes the item first, then the sale: for the third case, item 50301 of sale
        // 503.
        EXPECT_EQ(r.mensagemBanco, kv::closing::kDevolucaoAlemDaVenda.arg(item).arg(venda));
        EXPECT_NEAR(devolvida, caso.jaDevolvida.value_or(0), 1e-9);
        // Nothing of a refused closing remains: no new header, no return row, and the local sale
        // is still there.
        EXPECT_EQ(count("select count(*) from cupom"), cupons);
        EXPECT_EQ(count(QStringLiteral("select count(*) from devolve where nrvenda=%1").arg(venda)), 0);
        EXPECT_EQ(loja().count_local("venda"), 1);
    }
}

TEST_P(FechacupomTest, GoodsReturnedToTheSupplierLeaveStockAndUndoThePurchaseInTheSameTransaction)
{
    // Purchase 5 from supplier 300 under movement 777, with a payable and a cash entry of that
    // movement and a payable of another movement.
    kv::test::insertRow(db(), "compra", {{"numero", 5}, {"codigo", 300}, {"movimento", 777}});
    kv::test::insertRow(db(), "compra1", {{"numero", 5}, {"codigo", 10}, {"devolvido", false}});
    kv::test::insertRow(db(), "cp", {{"documento", "NF 5"}, {"movimento", 777}, {"valor", 70}});
    kv::test::insertRow(db(), "cp", {{"documento", "OUTRA"}, {"movimento", 778}, {"valor", 10}});
    kv::test::insertRow(db(), "caixa", {{"descricao", "PAGTO NF 5"}, {"movimento", 777}});
    loja().add_produto(10, 5, {{"barra", "789"}});
    // A supplier return (tipo 3); compra_estorna_financeiro asks for the purchase's money records
    // to be undone too.
    loja().vende(10, 2, 35, {{"devolucao_fornecedor", true}, {"tipo", 3}});
    kv::sale::EstadoVenda& venda = loja().venda();
    venda.numero_compra_devolvida = 5;
    venda.compra_estorna_financeiro = true;
    loja().pagamento().edtchave = "35260312345678000190550010000000051000000051";
    loja().totais(0, 0);
    fecha_ok();

    EXPECT_EQ(row("select chave_compra from cupom").toString("chave_compra"), "35260312345678000190550010000000051000000051");
    EXPECT_EQ(count("select count(*) from cupom5 where compra_origem_nro=5 and barra='789'"), 1);
    const Row devolve = row("select * from devolve");
    // The supplier's code fills the customer column of the return row.
    EXPECT_EQ(devolve.toInt("cliente"), 300);
    EXPECT_EQ(devolve.toInt("nro_compra"), 5);
    // Goods going back to a supplier leave stock: 5 − 2 = 3.
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=10").toDouble("qtde"), 3.0);
    EXPECT_TRUE(row("select devolvido from compra1 where numero=5").toBool("devolvido"));
    EXPECT_TRUE(row("select devolvida_completa from compra where numero=5").toBool("devolvida_completa"));
    // Only the payable and cash entry of movement 777 are removed; OUTRA (778) stays.
    EXPECT_EQ(count("select count(*) from cp"), 1);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

TEST_P(FechacupomTest, HomeDeliveryIsRecordedButNothingIsReceivedYet)
{
    venda_simples();
    kv::sale::EstadoVenda& venda = loja().venda();
    venda.Venda_Tele_entrega = true;
    venda.Venda_valor_frete = 8;
    venda.Venda_Produto_Dt_Entrega = QDate(2026, 3, 11);
    venda.Venda_Produto_Hr_Entrega = QTime(9, 30);
    loja().paga("DINHEIRO", 0, 78);
    // 70 of goods plus 8 of freight is 78.
    loja().totais(78, 78);
    // edtvendedor is read at closing time and stored as the delivery person's code.
    loja().pagamento().edtvendedor = 12;
    fecha_ok();

    const Row evento = row("select * from pdv1");
    // Delivery is booked as one pending event with form TELE, and no cash event is added.
    EXPECT_EQ(evento.toInt("status"), 35);
    EXPECT_EQ(evento.toInt("evento"), 6);
    EXPECT_EQ(evento.toString("forma"), "TELE");
    EXPECT_DOUBLE_EQ(evento.toDouble("entrada"), 78.0);
    EXPECT_EQ(count("select count(*) from pdv1"), 1);
    // The payment row is still written.
    EXPECT_EQ(row("select dup from cupom2").toString("dup"), "5140000123011");
    EXPECT_DOUBLE_EQ(row("select vl_frete from cupom").toDouble("vl_frete"), 8.0);
    const Row entrega = row("select * from cupom12");
    EXPECT_EQ(entrega.toInt("cliente"), 1);
    EXPECT_EQ(entrega.toInt("codigo_entregador"), 12);
    // The delivery id must pass the EAN-13 check and carry the sale number ahead of its check
    // digit.
    EXPECT_TRUE(kv::core::is_valid_ean13(entrega.toString("id")));
    EXPECT_TRUE(entrega.toString("id").startsWith("520000000123"));
    EXPECT_EQ(entrega.toDateTime("data_hora_entrega"), QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
}

TEST_P(FechacupomTest, ServiceOrderClosingSettlesItsOrdersAndRecordsTheServiceCharged)
{
    // Two open orders with different status_baixar values, so each path can be checked.
    kv::test::insertRow(db(), "os", {{"numero", 31}, {"status_baixar", 1}, {"status", "A"}});
    kv::test::insertRow(db(), "os", {{"numero", 32}, {"status_baixar", 2}, {"status", "A"}});
    loja().add_produto(10, 5);
    loja().vende(10, 1, 50, {{"osnro", 31}});
    kv::sale::EstadoVenda& venda = loja().venda();
    venda.nro_os[0] = 31;
    venda.nro_os[1] = 32;
    // A terminal service charge of 15 on top of the 50 of goods makes the 65 paid.
    venda.terminal_codigo_servico = 900;
    venda.terminal_descricao_servico = "TAXA DE SERVIÇO";
    venda.terminal_valor_servico = 15;
    loja().pagamento().tipo_operacao = kv::sale::tipo_operacao::FechamentoOS;
    loja().paga("DINHEIRO", 0, 65);
    loja().totais(65, 65);
    fecha_ok();

    const Row cupom = row("select * from cupom");
    EXPECT_TRUE(cupom.toBool("os"));
    EXPECT_EQ(cupom.toInt("osnumero2"), 32);
    // Unused order slots are stored as 0.
    EXPECT_EQ(cupom.toInt("osnumero3"), 0);
    EXPECT_DOUBLE_EQ(cupom.toDouble("servicos"), 15.0);
    const Row servico = row("select * from cupom3");
    EXPECT_EQ(servico.toInt("codigo"), 900);
    // The Ç is stored as a plain C.
    EXPECT_EQ(servico.toString("descricao"), "TAXA DE SERVICO");
    EXPECT_DOUBLE_EQ(servico.toDouble("vlliquido"), 15.0);
    // The order took the goods when it was made.
    EXPECT_DOUBLE_EQ(row("select qtde from produtos where codigo=10").toDouble("qtde"), 5.0);
    EXPECT_EQ(row("select data_ultima_venda from produtos where codigo=10").toDate("data_ultima_venda"), QDate(2026, 3, 10));
    const Row fechada = row("select * from os where numero=31");
    // Order 31 is settled ('B') and linked to the sale and the user who closed it.
    EXPECT_EQ(fechada.toString("status"), "B");
    EXPECT_EQ(fechada.toInt("numero_cupom"), 123);
    EXPECT_EQ(fechada.toInt("codigo_usuario"), 7);
    // Order 32's status_baixar moves from 2 to 3.
    EXPECT_EQ(row("select status_baixar from os where numero=32").toInt("status_baixar"), 3);
    EXPECT_EQ(row("select status from pdv1").toInt("status"), 10);
}

TEST_P(FechacupomTest, ReceivablePaidWithinTheSaleIsSettledOnlyWhileOpen)
{
    kv::test::insertRow(db(), "cr", {{"nro", 5}, {"codigo", 25}, {"valor", 50}, {"baixado", false}});
    // A receivable line (tipo 1) of 50 plus 1.5 interest and 1 fine: 52.5.
    const QVariantMap titulo{{"tipo", 1}, {"vl_juro", 1.5}, {"vl_multa", 1}, {"liquidou", 52.5}, {"liquido", 52.5}};
    loja().vende(5, 1, 52.5, titulo);
    loja().paga("DINHEIRO", 0, 52.5);
    loja().totais(52.5, 52.5);
    fecha_ok();
    const Row cr = row("select * from cr where nro=5");
    EXPECT_TRUE(cr.toBool("baixado"));
    // Settling writes the amount paid, the interest and the closing's movement on the title.
    EXPECT_DOUBLE_EQ(cr.toDouble("vlpgto"), 52.5);
    EXPECT_DOUBLE_EQ(cr.toDouble("juro"), 1.5);
    EXPECT_DOUBLE_EQ(cr.toDouble("movimento"), 1001.0);
    // cupom16 ties the sale to the title it paid.
    EXPECT_EQ(count("select count(*) from cupom16 where numero=123 and cr_nro=5"), 1);

    // Another terminal got there first: nothing of this sale is recorded.
    loja().vende(5, 1, 52.5, titulo);
    loja().paga("DINHEIRO", 0, 52.5);
    const ResultadoFechamento r = loja().fecha();
    // The title is already settled, so this second closing is refused as a whole.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(count("select count(*) from cupom"), 1);
    EXPECT_EQ(count("select count(*) from pdv1"), 1);
    // The title keeps the movement of the first closing, so the second wrote nothing to it.
    EXPECT_DOUBLE_EQ(row("select movimento from cr where nro=5").toDouble("movimento"), 1001.0);
    EXPECT_EQ(loja().count_local("venda1"), 1);
}

TEST_P(FechacupomTest, RefusedClosingsWriteNothingAndTakeNoNumber)
{
    venda_simples();
    loja().paga("DINHEIRO", 0, 70);
    struct Caso {
        const char* nome;
        std::function<void(kv::test::Loja&)> prepara;
        QString mensagem;
    };
    // Each case breaks one precondition: a total one cent below zero, an order advance with no
    // order, a payoff of title 999 that does not exist, and a closed shift.
    const std::vector<Caso> casos{
        {"total negativo", [](kv::test::Loja& l) { l.totais(-0.01, 0); }, kv::closing::kTotalNegativo},
        {"adiantamento sem OS",
         [](kv::test::Loja& l) { l.pagamento().tipo_operacao = kv::sale::tipo_operacao::AdiantamentoOS; },
         kv::closing::kSemOrdemServico},
        {"titulo inexistente",
         [](kv::test::Loja& l) {
             l.pagamento().tipo_operacao = kv::sale::tipo_operacao::QuitacaoTitulo;
             l.pagamento().alvo.titulo = 999;
         },
         kv::closing::kTituloNaoEncontrado},
        {"sem turno", [](kv::test::Loja& l) { l.turno().turno_aberto = false; }, kv::closing::kSemTurnoAberto},
    };
    for (const Caso& caso : casos) {
        // Every field a case can break is reset first, so only that case's fault is present when
        // fecha runs.
        loja().totais(70, 70);
        loja().pagamento().tipo_operacao = kv::sale::tipo_operacao::Venda;
        loja().turno().turno_aberto = true;
        caso.prepara(loja());
        const ResultadoFechamento r = loja().fecha();
        EXPECT_FALSE(r.ok) << caso.nome;
        EXPECT_EQ(r.mensagem, caso.mensagem) << caso.nome;
    }
    expect_nada_gravado();
    // The counter stays at 122, one below the 123 the accepted closings above get: no refusal used
    // a number.
    EXPECT_EQ(db().scalar("select CUPOM_Numero_sequencial from sistema").toInt(), 122);
    // The local sale line and payment line survive all four refusals.
    EXPECT_EQ(loja().count_local("venda"), 1);
    EXPECT_EQ(loja().count_local("venda1"), 1);
}

KV_BOTH_ENGINES(FechacupomTest);

} // namespace
