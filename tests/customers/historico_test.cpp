/*
 * Checks the text history report of one customer as of a reference date. Each of the customer's
 * sales prints as a header line followed by its item lines and then its service lines. Totals for
 * sales, received, open, due and overdue amounts follow. The test seeds sales of two customers,
 * one reversed sale, items, services and four receivables in different states. It then finds lines
 * by their text, so the assertions check both the contents and the relative order of the lines.
 */
#include "customers/historico_cliente.h"

#include "tests/customers/conta_convenio_fixture.h"

namespace {

using namespace kv::customers;

class HistoricoClienteTest : public kv::test::ContaConvenioTest {};

TEST_P(HistoricoClienteTest, EachSaleListsItsOwnItemsThenItsServices)
{
    // Employee 4 is named on the service lines, which end with the employee's padded name.
    insertRow(db(), "funcion", {{"codigo", 4}, {"nome", "PEDRO"}});
    add_produto(11, "PAR", 5, {{"descricao", "PARAFUSO"}, {"marca", "FIXA"}});
    insertRow(db(), "cupom", {{"numero", 78}, {"codigo", 2}, {"data", QDate(2026, 3, 2)}, {"total", 25.0}});
    // A reversed sale with a distinctive total of 999, which must not appear anywhere in the
    // report.
    insertRow(db(), "cupom", {{"numero", 79}, {"codigo", 2}, {"total", 999.0}, {"estornado", true}});
    // This sale belongs to customer 3, so customer 2's report leaves it out.
    insertRow(db(), "cupom", {{"numero", 80}, {"codigo", 3}, {"total", 1.0}});
    insertRow(db(), "cupom1", {{"numero", 77}, {"codigo", 10}, {"qtde", 2.0}, {"valor", 50.0}});
    // Sale 78 has three of product 11 at 5,00, which is the PARAFUSO line checked exactly below.
    insertRow(db(), "cupom1", {{"numero", 78}, {"codigo", 11}, {"qtde", 3.0}, {"valor", 5.0}});
    insertRow(db(), "cupom3", {{"numero", 77}, {"codigo", 1}, {"descricao", "INSTALACAO"}, {"qtde", 1.0},
                               {"valor", 0.0}, {"funcion", 4}});
    insertRow(db(), "cupom3", {{"numero", 78}, {"codigo", 2}, {"descricao", "MONTAGEM"}, {"qtde", 1.0},
                               {"valor", 10.0}, {"funcion", 4}});
    // Receivables of customer 2: 40 open and due 01/03, 60 open and due 01/04, 25 settled, and 70
    // cancelled. With the reference date 10/03, the 40 is overdue and the 60 is still to come.
    insertRow(db(), "cr", {{"nro", 1}, {"codigo", 2}, {"documento", "77-1"}, {"valor", 40.0},
                           {"vencimento", QDate(2026, 3, 1)}, {"baixado", false}});
    insertRow(db(), "cr", {{"nro", 2}, {"codigo", 2}, {"documento", "77-2"}, {"valor", 60.0},
                           {"vencimento", QDate(2026, 4, 1)}, {"baixado", false}});
    insertRow(db(), "cr", {{"nro", 3}, {"codigo", 2}, {"documento", "78-1"}, {"valor", 25.0}, {"vlpgto", 25.0},
                           {"vencimento", QDate(2026, 3, 2)}, {"baixado", true}});
    // A cancelled receivable is counted in neither the received nor the open totals.
    insertRow(db(), "cr", {{"nro", 4}, {"codigo", 2}, {"valor", 70.0}, {"anulado", true}});

    // The reference date, not the real clock, splits the open receivables into overdue and still
    // to come.
    const std::optional<HistoricoCliente> h = historico_cliente(db(), 2, QDate(2026, 3, 10));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->titulo, "HISTÓRICO DE CLIENTE - 2 JOAO DA SILVA");
    const QStringList& l = h->linhas;
    // Returns the index of the first line containing the text, or -1. The EXPECT_LT chain
    // therefore encodes the required order of headers, items and services.
    auto linha_com = [&](const QString& texto) {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(texto))
                return i;
        return -1;
    };
    // The sale header carries the sale number right-aligned in six columns, followed by the date
    // in dd/MM/yyyy.
    const int venda77 = linha_com("    77 01/03/2026");
    const int lata = linha_com("PRODUTO CAN");
    const int instalacao = linha_com("INSTALACAO");
    const int venda78 = linha_com("    78 02/03/2026");
    const int parafuso = linha_com("PARAFUSO");
    const int montagem = linha_com("MONTAGEM");
    ASSERT_GE(venda77, 0);
    EXPECT_LT(venda77, lata);
    EXPECT_LT(lata, instalacao);
    EXPECT_LT(instalacao, venda78);
    EXPECT_LT(venda78, parafuso);
    EXPECT_LT(parafuso, montagem);
    // A fixed-width item line: the product's short code, its description, the quantity with three
    // decimals, the unit price with two decimals (both with decimal commas), and the brand. Every
    // field is padded to its column width.
    EXPECT_EQ(l[parafuso], "   PAR            PARAFUSO                              3,000 x       5,00 FIXA                ");
    EXPECT_TRUE(l[montagem].endsWith("PEDRO                    "));
    EXPECT_EQ(linha_com("999,00"), -1);  // the reversed sale
    // The 125,00 counts customer 2's sales that are not reversed, and it leaves out sale 79's 999.
    EXPECT_GE(linha_com("Valor total das vendas --> 125,00"), 0);
    // Received is the settled 25. Open is 40 plus 60, which is 100, and the cancelled 70 is
    // excluded.
    EXPECT_GE(linha_com("      Valor Recebido  -->         25,00"), 0);
    EXPECT_GE(linha_com("      Valor em aberto -->        100,00"), 0);
    // The 60 falls due on 01/04, after the reference date 10/03, while the 40 fell due on 01/03,
    // before it.
    EXPECT_GE(linha_com("                    A vencer -->         60,00"), 0);
    EXPECT_GE(linha_com("                    Vencido  -->         40,00"), 0);

    // A customer code with no register row gives no report at all.
    EXPECT_FALSE(historico_cliente(db(), 99, QDate(2026, 3, 10)));
}

KV_BOTH_ENGINES(HistoricoClienteTest);

} // namespace
