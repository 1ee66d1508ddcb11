// The page layouts exported to PDF and read back as text: what the operator
// sees on paper, captions, values, the hiding rules and the payment boxes.

#include "documents/comprovantes_venda.h"
#include "documents/desenho_pagina.h"
#include "documents/documentos_entrega.h"
#include "documents/listas_venda.h"

#include "texto_pdf.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace kv::documents {
namespace {

using test::linhas_com;
using test::sem_espacos;

// Builds a shop with every printed field filled, so each caption in the header has a value to
// show; the accented names also check that the read-back text keeps accents.
LojaImpressa loja_exemplo()
{
    LojaImpressa loja;
    loja.fantasia = QStringLiteral("MERCADINHO AÇAÍ");
    loja.razao = QStringLiteral("Açaí Comércio Ltda");
    loja.endereco_completo = QStringLiteral("Rua das Flores, 100");
    loja.bairro = QStringLiteral("Centro");
    loja.cidade = QStringLiteral("Belém");
    loja.uf = QStringLiteral("PA");
    loja.telefone = QStringLiteral("(91) 3222-1000");
    loja.email = QStringLiteral("loja@acai.com.br");
    return loja;
}

// Builds a sale with two items and `pagamentos` payment lines named FORMA1, FORMA2 and so on. Item
// REF-10 is 3 × 10 less 10 %, which prints 27,00. Item REF-11 is 2,5 × 8 with no discount, which
// comes to 20,00. That gives a gross of 50 (30 + 20) and a total of 47 (27 + 20). Only the first
// identifier has a value, so the Frota caption has nothing behind it.
VendaImpressa venda_exemplo(int pagamentos = 2)
{
    VendaImpressa v;
    v.numero = 1234;
    v.data = QDate(2026, 3, 9);
    v.hora = QTime(14, 30, 5);
    v.codigo = 57;
    v.nome_cliente = QStringLiteral("JOSÉ DA SILVA");
    v.cnpj = QStringLiteral("123.456.789-09");
    v.ie = QStringLiteral("MG-1234567");
    v.endereco = QStringLiteral("Av. Brasil");
    v.nro = QStringLiteral("45");
    v.cidade = QStringLiteral("Belém");
    v.uf = QStringLiteral("PA");
    v.vendedor = 3;
    v.nomevendedor = QStringLiteral("MARIA");
    v.descricao_id = {QStringLiteral("Placa"), QStringLiteral("Frota"), QString(), QString()};
    v.id = {QStringLiteral("ABC1D23"), QString(), QString(), QString()};
    v.itens = {
        {1, 10, QStringLiteral("REF-10"), QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("PC"), QStringLiteral("TIO JOÃO"), {}, {}, 3, 10, 10, {}},
        {2, 11, QStringLiteral("REF-11"), QStringLiteral("FEIJÃO CARIOCA"), QStringLiteral("KG"), QString(), {}, {}, 2.5, 8, 0,
         QStringLiteral("FEIJÃO DA CASA")},
    };
    v.produtos = 50;
    v.vl_frete = 0;
    v.total = 47;
    // Payment i is named FORMAi, dated 2026-04-i and worth i, so a test can tell from the name
    // which line landed in which box and row.
    for (int i = 1; i <= pagamentos; ++i)
        v.pagamentos.push_back({QStringLiteral("FORMA%1").arg(i), QDate(2026, 4, i), static_cast<double>(i), 1, {}, {}});
    return v;
}

using PaginasPdf = test::PdfTest;

TEST_F(PaginasPdf, StandardReceiptShowsShopSaleItemsAndTotals)
{
    // Text is compared after the PDF round trip, so each string must come back as one run for
    // contains() to find it.
    const QString t = texto(comprovante_padrao(loja_exemplo(), venda_exemplo()));
    for (const char* esperado :
         {"MERCADINHO AÇAÍ", "Açaí Comércio Ltda", "Endereço", "Rua das Flores, 100", "Telefone(s)", "E-Mail",
          "loja@acai.com.br", "Página:", "Número:", "1234", "09/03/2026", "14:30:05", "57 JOSÉ DA SILVA",
          "Vendedor.:", "3 MARIA", "Endereço de entrega.:", "Referência", "Descrição do Produto", "Marca / Fabricante",
          "Desc. %", "REF-10", "ARROZ TIPO 1 5KG", "TIO JOÃO", "3,000", "27,00", "Valor bruto R$", "50,00", "Frete R$",
          "Total R$", "47,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The alternative description replaces the product's.
    EXPECT_TRUE(t.contains(QStringLiteral("FEIJÃO DA CASA")));
    // The second item's own description must be gone, not printed next to the replacement.
    EXPECT_FALSE(t.contains(QStringLiteral("FEIJÃO CARIOCA")));
    // The standard receipt has no counterfoil and no customer documents row.
    EXPECT_FALSE(t.contains(QStringLiteral("Recebi(emos)")));
    // These two captions appear only on the counterfoil layout, as the counterfoil test below
    // checks.
    EXPECT_FALSE(t.contains(QStringLiteral("Insc.Estadual:")));
}

TEST_F(PaginasPdf, EmptyIdentifiersAndZeroAdjustmentsAreHidden)
{
    VendaImpressa v = venda_exemplo();
    QString t = texto(comprovante_padrao(loja_exemplo(), v));
    EXPECT_TRUE(t.contains(QStringLiteral("Placa")));
    EXPECT_TRUE(t.contains(QStringLiteral("ABC1D23")));
    // Frota has an empty identifier, so its caption is dropped. Placa has a value and keeps its
    // caption.
    EXPECT_FALSE(t.contains(QStringLiteral("Frota")));
    for (const char* oculto : {"Serviços R$", "Despesas R$", "Desconto R$", "Encargos R$"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(oculto))) << oculto;

    // Every adjustment is made nonzero so that each hidden caption has a reason to appear.
    v.servicos = 5;
    v.despesas = 1.5;
    v.desconto = 2;
    v.arredondamento = 0.25;
    v.encargos = 3;
    t = texto(comprovante_padrao(loja_exemplo(), v));
    // 2,25 is the discount 2 plus the rounding 0,25, printed together on the Desconto line. Frete
    // shows even at zero, as it did in the first test.
    for (const char* visivel : {"Serviços R$", "Despesas R$", "Desconto R$", "2,25", "Encargos R$", "Frete R$"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(visivel))) << visivel;

    // A rounding alone is a discount to show.
    v = venda_exemplo();
    // Only the rounding is nonzero here, and at 0,1 it is enough to bring back the Desconto line.
    v.arredondamento = 0.1;
    EXPECT_TRUE(texto(comprovante_padrao(loja_exemplo(), v)).contains(QStringLiteral("Desconto R$")));
}

TEST_F(PaginasPdf, PaymentBoxesSplitAndNeverGrow)
{
    // primeira_da_direita is the payment printed on the same row as FORMA1, which is where the
    // right box starts. ultima_impressa is the last payment printed at all; anything after it is
    // dropped instead of enlarging a box.
    const struct {
        const char* caso;
        int pagamentos;
        bool canhoto;
        int primeira_da_direita;
        int ultima_impressa;
    } casos[] = {
        {"standard, six lines", 6, false, 5, 6},
        {"counterfoil, six lines", 6, true, 6, 6},
        {"standard, fourteen lines: the right box holds seven", 14, false, 5, 11},
        {"counterfoil, fourteen lines: five and seven", 14, true, 6, 12},
    };
    for (const auto& c : casos) {
        const VendaImpressa v = venda_exemplo(c.pagamentos);
        // The last argument false selects the normal print size, not the larger one.
        const QString t = texto(c.canhoto ? comprovante_canhoto(loja_exemplo(), v, false)
                                          : comprovante_padrao(loja_exemplo(), v));
        // The first right-box line stands on the first left-box line's row.
        const QStringList primeira = linhas_com(t, QStringLiteral("FORMA1 "));
        ASSERT_EQ(primeira.size(), 1) << c.caso;
        EXPECT_TRUE(primeira.first().contains(QStringLiteral("FORMA%1 ").arg(c.primeira_da_direita))) << c.caso;
        // Checks that the row holds exactly one right-box line, so the right box does not start
        // one entry early.
        EXPECT_FALSE(primeira.first().contains(QStringLiteral("FORMA%1 ").arg(c.primeira_da_direita + 1))) << c.caso;
        EXPECT_TRUE(t.contains(QStringLiteral("FORMA%1 ").arg(c.ultima_impressa))) << c.caso;
        // The line after the last one printed must be absent, which proves the overflow is cut off
        // rather than wrapped.
        EXPECT_FALSE(t.contains(QStringLiteral("FORMA%1 ").arg(c.ultima_impressa + 1))) << c.caso;
    }
}

TEST_F(PaginasPdf, PaymentLinesFollowTheirLayoutsWidths)
{
    VendaImpressa v = venda_exemplo(0);
    // The list has six entries, DINHEIRO then CARTAO 0 to CARTAO 4. With four left lines, the left
    // box takes DINHEIRO and CARTAO 0 to 2, and CARTAO 3 opens the right box.
    v.pagamentos = {{QStringLiteral("DINHEIRO"), QDate(2026, 3, 9), 50, 0, {}, {}}};
    for (int i = 0; i < 5; ++i)
        v.pagamentos.push_back({QStringLiteral("CARTAO %1").arg(i), QDate(2026, 3, 9), 1, 2, {}, {}});
    // The second argument sets the name column's width: the same name is padded further at 20 than
    // at 15. The third argument is the number of lines in the left box.
    const ColunasPagamento padrao = colunas_pagamento(v.pagamentos, 15, 4, false);
    EXPECT_EQ(padrao.esquerda.first(), QStringLiteral("DINHEIRO        09/03/2026  50,00"));
    EXPECT_EQ(padrao.direita.first(), QStringLiteral("CARTAO 3        09/03/2026  1,00"));
    // With five left lines, DINHEIRO and CARTAO 0 to 3 fill the left box, leaving only CARTAO 4
    // for the right.
    const ColunasPagamento canhoto = colunas_pagamento(v.pagamentos, 20, 5, true);
    EXPECT_EQ(canhoto.esquerda.size(), 5);
    EXPECT_EQ(canhoto.esquerda.first(), QStringLiteral("DINHEIRO             09/03/2026  50,00"));
    EXPECT_EQ(canhoto.direita, QStringList{QStringLiteral("CARTAO 4            09/03/2026  1,00")});
}

TEST_F(PaginasPdf, CounterfoilReceiptCarriesTheCounterfoilOnEveryPage)
{
    VendaImpressa v = venda_exemplo();
    v.enderecoentrega = QStringLiteral("Travessa do Porto, 9");
    const ItemVendido modelo = v.itens.front();
    // Ninety more copies of the first item push the item list past one page.
    for (int i = 0; i < 90; ++i)
        v.itens.push_back(modelo);
    const QString t = texto(comprovante_canhoto(loja_exemplo(), v, false));
    // The read-back text has one form feed per page, so counting form feeds counts pages for the
    // checks below.
    const int paginas = t.count(u'\f');
    EXPECT_GE(paginas, 2);
    EXPECT_EQ(t.count(QStringLiteral("Recebi(emos) de MERCADINHO AÇAÍ os produtos constantes no pedido.")), paginas);
    EXPECT_EQ(t.count(QStringLiteral("Data:_____/_____/_______")), paginas);
    // Each page carries its own number.
    const QStringList numeros = linhas_com(t, QStringLiteral("Página:"));
    ASSERT_EQ(numeros.size(), paginas);
    for (int i = 0; i < paginas; ++i)
        EXPECT_TRUE(numeros[i].trimmed().endsWith(QString::number(i + 1))) << numeros[i].toStdString();
    for (const char* esperado : {"CNPJ/CPF:", "123.456.789-09", "Insc.Estadual:", "MG-1234567", "Ass.:___",
                                 "Endereço de entrega.:", "Travessa do Porto, 9"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The totals print once, after the last item.
    EXPECT_EQ(t.count(QStringLiteral("Valor bruto R$")), 1);
    // The totals come after the last item's text, so they belong to the last page only.
    EXPECT_GT(t.lastIndexOf(QStringLiteral("Valor bruto R$")), t.lastIndexOf(QStringLiteral("ARROZ")));
}

TEST_F(PaginasPdf, WithoutDeliveryAddressTheFixedHeaderCutsTheDeliveryRows)
{
    // The sale has no delivery address, so both print sizes must drop the delivery rows but keep
    // the seller row.
    for (const bool maior : {false, true}) {
        const QString t = texto(comprovante_canhoto(loja_exemplo(), venda_exemplo(), maior));
        EXPECT_FALSE(t.contains(QStringLiteral("Endereço de entrega"))) << maior;
        EXPECT_TRUE(t.contains(QStringLiteral("Vendedor.:"))) << maior;
    }
    VendaImpressa v = venda_exemplo();
    v.enderecoentrega = QStringLiteral("Travessa do Porto, 9");
    // The composition receipt with an empty composition list still prints a delivery address when
    // the sale has one.
    EXPECT_TRUE(texto(comprovante_montado(loja_exemplo(), v, {})).contains(QStringLiteral("Travessa do Porto, 9")));
    EXPECT_FALSE(texto(comprovante_montado(loja_exemplo(), venda_exemplo(), {})).contains(QStringLiteral("Endereço de entrega")));
}

TEST_F(PaginasPdf, LargerPrintKeepsFiveItemColumns)
{
    // The larger print drops the reference and brand columns, keeping description, quantity,
    // price, discount and total.
    const QString t = texto(comprovante_canhoto(loja_exemplo(), venda_exemplo(), true));
    for (const char* esperado : {"Descrição do Produto", "Qtde", "Preço", "Desc. %", "Total", "ARROZ TIPO 1 5KG"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    for (const char* ausente : {"Referência", "Marca / Fabricante", "REF-10", "TIO JOÃO"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST_F(PaginasPdf, SimplifiedReceiptListsItemsServicesAndPayments)
{
    VendaImpressa v = venda_exemplo(0);
    // The whole-sale rate of 10 is applied on top of each item's own discount.
    v.taxa_desc_total = 10;
    v.servicos = 15;
    v.linhas_servico = {{7, QStringLiteral("INSTALACAO"), 15}};
    v.pagamentos = {{QStringLiteral("DINHEIRO"), {}, 20, 0, {}, {}},
                    {QStringLiteral("CREDIARIO"), QDate(2026, 4, 9), 30, 1, QStringLiteral("1234-1"), {}},
                    {QStringLiteral("VALE"), {}, 5, 5, {}, QStringLiteral("5340000000017")}};
    const QStringList linhas = lista_simplificada(v);
    // Net unit value with five decimals in 17: 10 less 10 % and 10 % again.
    EXPECT_EQ(linhas[0], QStringLiteral("10    REF-10     ARROZ TIPO 1 5KG                                  3,000 x "
                                        "          8,10000 =>          24,30"));
    // linhas[1] is the second item and is not checked. A 117-dash rule then separates the items
    // from the services, and another separates the services from the payments.
    EXPECT_EQ(linhas[2], QString(117, u'-'));
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral(" Serviço  7   INSTALACAO")));
    EXPECT_EQ(linhas[4], QString(117, u'-'));
    // An undated payment leaves the date and document columns blank, 27 + 35 spaces, and its value
    // is right-aligned in 14 characters.
    EXPECT_EQ(linhas[5], QStringLiteral(" Pagamento     DINHEIRO") + QString(27 + 35, u' ') + QStringLiteral("         20,00"));
    // The dated CREDIARIO line is captioned Ct.Receber and carries its due date and its document
    // 1234-1.
    EXPECT_TRUE(linhas[6].startsWith(QStringLiteral(" Ct.Receber    CREDIARIO") + QString(26, u' ') +
                                     QStringLiteral(" 09/04/2026     1234-1       ")));
    // The VALE line carries its voucher code.
    EXPECT_TRUE(linhas[7].contains(QStringLiteral(" 5340000000017")));

    const QString t = texto(comprovante_simplificado(loja_exemplo(), v));
    for (const char* esperado : {"MERCADINHO AÇAÍ", "Pedido Nro.:", "1234", "Cliente.:", "57 JOSÉ DA SILVA",
                                 "Vendedor.:", "3 MARIA", "INSTALACAO", "CREDIARIO", "Valor bruto R$", "Frete R$",
                                 "Desconto R$", "Serviços R$", "Valor líquido R$"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The simplified header prints the trade name but not the company name.
    EXPECT_FALSE(t.contains(QStringLiteral("Açaí Comércio Ltda")));
}

TEST_F(PaginasPdf, CompositionReceiptTotalsWithoutFreightAndFooterWithoutDocuments)
{
    VendaImpressa v = venda_exemplo();
    v.servicos = 5;
    v.encargos = 2;
    v.despesas = 1;
    v.desconto = 3;
    v.arredondamento = 0.5;
    // The freight of 10 is set so that a total that included it would read 64,50 and fail.
    v.vl_frete = 10;
    const QString t = texto(comprovante_montado(loja_exemplo(), v, {QStringLiteral("      3,00 x REF-10 KIT")}));
    EXPECT_TRUE(t.contains(QStringLiteral("3,00 x REF-10 KIT")));
    // 50 + 5 + 2 + 1 − 3 − 0,50: freight is not part of it.
    EXPECT_EQ(linhas_com(t, QStringLiteral("Total R$")).size(), 1);
    EXPECT_TRUE(linhas_com(t, QStringLiteral("Total R$")).first().contains(QStringLiteral("54,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("Recebi(emos) de")));
    // The counterfoil is printed, but without the customer documents row.
    EXPECT_FALSE(t.contains(QStringLiteral("CNPJ/CPF:")));
}

TEST_F(PaginasPdf, DeliveryGuidePrintsItsPlaceOnlyWhenTheSaleHasOne)
{
    VendaImpressa v = venda_exemplo();
    // One delivery of 3 PC of REF-10, due 2026-03-12 at 09:00.
    v.entregas = {{QStringLiteral("REF-10"), QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("PC"),
                   QStringLiteral("TIO JOÃO"), 3, QDate(2026, 3, 12), QTime(9, 0)}};
    QString t = texto(guia_entrega(loja_exemplo(), v));
    // Spaces are stripped before comparing, so the title matches however the reader spaces its
    // letters.
    EXPECT_TRUE(sem_espacos(t).contains(QStringLiteral("GUIAPARAENTREGA")));
    // Unlike the receipts, the guide keeps the Frota caption even though its identifier is empty.
    for (const char* esperado : {"Fone(s)", "Dt.Entrega", "Hr.Entrega",
                                 "12/03/2026", "09:00:00", "Frota"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(t.contains(QStringLiteral("E-Mail")));
    EXPECT_FALSE(t.contains(QStringLiteral("Página:")));
    // With no delivery address on the sale, the whole delivery-place block is left out.
    EXPECT_FALSE(t.contains(QStringLiteral("LOCAL DE ENTREGA")));

    v.enderecoentrega = QStringLiteral("Travessa do Porto, 9");
    v.cidadeentrega = QStringLiteral("Ananindeua");
    v.obsentrega = QStringLiteral("Portão azul");
    t = texto(guia_entrega(loja_exemplo(), v));
    for (const char* esperado : {"LOCAL DE ENTREGA", "Travessa do Porto, 9", "Ananindeua", "Obs.:", "Portão azul"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(PaginasPdf, ReturnReceiptKeepsTheReturnedQuantitysDecimals)
{
    VendaImpressa v = venda_exemplo();
    // Returns 2,5 units of item 2, whose price is 8.
    v.devolucoes = {{2, 2.5}};
    const QStringList linhas = lista_devolucoes(v);
    ASSERT_EQ(linhas.size(), 1);
    // The line uses the replacement description. The quantity keeps three decimals (2,500), and
    // the total is 2,5 × 8 = 20,00.
    EXPECT_EQ(linhas.first(), QStringLiteral("REF-11               FEIJÃO DA CASA") + QString(46 + 20, u' ') +
                                  QStringLiteral("2,500      ") + QStringLiteral("          8,00      ") +
                                  QStringLiteral("          20,00"));
    const QString t = texto(recibo_devolucao(loja_exemplo(), v, linhas));
    EXPECT_TRUE(sem_espacos(t).contains(QStringLiteral("RECIBODEDEVOLUÇÃO")));
    for (const char* esperado : {"Valor R$", "Total R$", "2,500", "20,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(PaginasPdf, ShopVoucherStatesItsNumberValueAndAmountInWords)
{
    VendaImpressa v = venda_exemplo();
    v.vales = {{QStringLiteral("5340000000123"), 35.5}};
    // The date argument is the one printed on the voucher, 10/03/2026, not the sale's date.
    const QString t = texto(vale_compras_grafico(loja_exemplo(), v, QDate(2026, 3, 10)));
    for (const char* esperado : {"VALE COMPRAS", "Vale Nro.:", "5340000000123", "Valor R$.:", "35,50",
                                 "trinta e cinco Reais e cinquenta Centavos", "10/03/2026", "CPF/CNPJ:123.456.789-09"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(PaginasPdf, MissingLogoLeavesTheBoxEmptyAndAPresentOneIsDrawn)
{
    LojaImpressa loja = loja_exemplo();
    const QString sem_logo = dir.filePath(QStringLiteral("sem.pdf"));
    exportar_pdf(comprovante_padrao(loja, venda_exemplo()), sem_logo);
    // A solid red 120 × 80 bitmap is saved into the test folder for logo_da_pasta to pick up.
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.bmp"))));
    loja.logo = logo_da_pasta(dir.path());
    ASSERT_FALSE(loja.logo.isNull());
    const QString com_logo = dir.filePath(QStringLiteral("com.pdf"));
    exportar_pdf(comprovante_padrao(loja, venda_exemplo()), com_logo);
    // Only the size of the PDF shows that the image was drawn, so the file with the logo must be
    // larger than the one without.
    EXPECT_GT(QFileInfo(com_logo).size(), QFileInfo(sem_logo).size());
    // A folder path with no logo in it yields a null image, which leaves the logo box empty.
    EXPECT_TRUE(logo_da_pasta(dir.filePath(QStringLiteral("nada"))).isNull());
}

} // namespace
} // namespace kv::documents
