// The sale-finished window's page documents, read from the shop's data on
// each engine and written as PDFs.

#include "documents/documentos_pagina_da_venda.h"
#include "documents/email_venda.h"
#include "documents/saida_pagina_pdf.h"

#include "platform/fake_clock.h"

#include "support/ensure_application.h"
#include "support/shop_tables_test.h"
#include "texto_pdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace kv::documents {
namespace {

using test::texto_pdf;

// Fixture that fills one data directory with a shop header, a customer, a seller, a kit product
// and two sales: sale 500 has every detail and sale 501 is bare. The fake clock, set to 3 May 2026
// 09:00, gives the printing date.
class DocumentosPaginaDaVendaTest : public kv::test::ShopTablesTest {
protected:
    // Runs once for the whole suite, so the application exists before any test draws a page.
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        ShopTablesTest::SetUp();
        // The parts of a sale sit in the cupom tables keyed by numero. prod1 holds the parts of a
        // kit, and sistema holds the shop name and address printed at the top.
        create_shop_tables({"cupom", "cupom1", "cupom2", "cupom3", "cupom6", "cupom9", "cupom10", "cupom11", "cupom13",
                            "cupom14", "cliente", "funcion", "produtos", "prod1", "sistema"});
        // SaidaPaginaPdf writes into this folder. An exported receipt goes to the data directory
        // itself, which is why the export test finds the saida folder still empty.
        QDir(dir().path()).mkpath(QStringLiteral("saida"));
        insertRow(db(), "sistema", {{"codigo", 1}, {"fantasia", "LOJA DO BAIRRO"}, {"razao", "Bairro Comércio Ltda"},
                                    {"endereco", "Rua Um"}, {"nro", "10"}, {"cidade", "Curitiba"}, {"uf", "PR"}});
        insertRow(db(), "cliente", {{"codigo", 57}, {"nome", "ANA PEREIRA"}, {"fone", "41 9999-0000"},
                                    {"cnpj", "987.654.321-00"}, {"endereco", "Rua Dois"}, {"numero", "200"}});
        insertRow(db(), "funcion", {{"codigo", 3}, {"nome", "CARLOS VENDEDOR"}});
        insertRow(db(), "produtos", {{"codigo", 10}, {"ref", "KIT-10"}, {"descricao", "KIT FERRAMENTAS"}, {"un", "CX"},
                                     {"marca", "FORTE"}, {"apagado", false}});
        insertRow(db(), "produtos", {{"codigo", 11}, {"ref", "MART-1"}, {"descricao", "MARTELO"}, {"un", "PC"},
                                     {"marca", "FORTE"}, {"apagado", false}});
        insertRow(db(), "produtos", {{"codigo", 12}, {"ref", "CHAVE-1"}, {"descricao", "CHAVE DE FENDA"}, {"un", "PC"},
                                     {"marca", "AÇO BOM"}, {"apagado", false}});
        // Each kit 10 holds 1 MART-1 and 4 CHAVE-1. With 2 kits sold, letter F lists 2,00 of the
        // first and 8,00 of the second.
        insertRow(db(), "prod1", {{"produto", 10}, {"codigo", 11}, {"qtde", 1}});
        insertRow(db(), "prod1", {{"produto", 10}, {"codigo", 12}, {"qtde", 4}});
        // The total of 150 is 2 x 50 for the kit plus 2,5 x 20 for item 2. The two payment rows
        // below add up to the same 100 + 50.
        insertRow(db(), "cupom", {{"numero", 500}, {"data", QDate(2026, 5, 2)}, {"hora", QTime(10, 15)}, {"codigo", 57},
                                  {"produtos", 150}, {"total", 150}, {"vendedor", 3}, {"desconto", 0}});
        insertRow(db(), "cupom1", {{"numero", 500}, {"item", 1}, {"codigo", 10}, {"qtde", 2}, {"valor", 50}, {"desconto", 0}});
        insertRow(db(), "cupom1", {{"numero", 500}, {"item", 2}, {"codigo", 12}, {"qtde", 2.5}, {"valor", 20}, {"desconto", 0}});
        // A serial number without an alternative description keeps the product's.
        insertRow(db(), "cupom13", {{"numero", 500}, {"item", 2}, {"serie", "SN-77"}});
        insertRow(db(), "cupom2", {{"numero", 500}, {"forma", "DINHEIRO"}, {"valor", 100}, {"evento", 0}});
        // This credit line has evento 1 and a due date, which is where the 02/06/2026 expected on
        // document A comes from.
        insertRow(db(), "cupom2", {{"numero", 500}, {"forma", "CREDIARIO"}, {"valor", 50}, {"evento", 1},
                                   {"venc", QDate(2026, 6, 2)}});
        // id1 is printed under the label Veículo. descricao_id2 has no id2 value beside it here.
        insertRow(db(), "cupom9", {{"numero", 500}, {"id1", "PLACA AAA1234"}, {"descricao_id1", "Veículo"},
                                   {"descricao_id2", "Pedido"}});
        // A bare sale: nothing to return, no voucher, no delivery.
        insertRow(db(), "cupom", {{"numero", 501}, {"data", QDate(2026, 5, 2)}, {"hora", QTime(11, 0)}, {"codigo", 57},
                                  {"produtos", 20}, {"total", 20}});
    }

    // Adds the return, voucher, delivery address and scheduled delivery rows to sale 500 only. The
    // refusal test never calls this, so G, L and P have nothing to print for sale 501.
    void completar_venda()
    {
        // Returns the whole 2,5 of item 2, which gives letter G its CHAVE-1 line at 2,500.
        insertRow(db(), "cupom14", {{"numero", 500}, {"item", 2}, {"qtde_devolvida", 2.5}});
        // The voucher value of 12,75 is what letter L spells out as doze Reais e setenta e cinco
        // Centavos.
        insertRow(db(), "cupom6", {{"numero", 500}, {"documento", "5340000005001"}, {"valor", 12.75}});
        insertRow(db(), "cupom10", {{"numero", 500}, {"enderecoentrega", "Rua da Entrega, 5"}, {"bairroentrega", "Água Verde"}});
        insertRow(db(), "cupom11", {{"numero", 500}, {"item", 1}, {"codigo", 10}, {"ref", "KIT-10"},
                                    {"descricao", "KIT FERRAMENTAS"}, {"un", "CX"}, {"qtde", 2},
                                    {"data_para_entregar", QDate(2026, 5, 9)}, {"hora_para_entrega", QTime(14, 0)}});
    }

    // Folder where SaidaPaginaPdf collects the printed PDFs, created in SetUp.
    QString pasta_saida() const { return QDir(dir().path()).filePath(QStringLiteral("saida")); }

    // The documents print this instant as their issue date, so the voucher shows 03/05/2026 rather
    // than the sale date.
    platform::FakeClock clock{QDateTime(QDate(2026, 5, 3), QTime(9, 0))};
};

// Prints every page letter for sale 500. After each print it reads the text of the newest PDF and
// looks for the values that come from the rows above.
TEST_P(DocumentosPaginaDaVendaTest, EveryLetterPrintsItsDocumentOfTheSale)
{
    completar_venda();
    SaidaPaginaPdf saida(pasta_saida());
    DocumentosPaginaDaVenda documentos(db(), saida, dir().path(), clock);
    const struct {
        char letra;
        std::vector<const char*> esperados;
    } casos[] = {
        {'A', {"LOJA DO BAIRRO", "Rua Um, 10", "57 ANA PEREIRA", "41 9999-0000", "3 CARLOS VENDEDOR", "Veículo",
               "PLACA AAA1234", "KIT FERRAMENTAS", "CHAVE DE FENDA", "2,500", "DINHEIRO", "02/06/2026", "150,00",
               "Rua da Entrega, 5"}},
        {'B', {"Pedido Nro.:", "500", "KIT-10", "Ct.Receber", "CREDIARIO", "Valor líquido R$"}},
        {'C', {"CNPJ/CPF:", "987.654.321-00", "Recebi(emos) de LOJA DO BAIRRO", "Rua da Entrega, 5"}},
        {'W', {"Recebi(emos) de LOJA DO BAIRRO", "KIT FERRAMENTAS"}},
        {'F', {"2,00 x KIT-10", "*      2,00 x MART-1", "*      8,00 x CHAVE-1", "AÇO BOM", "Recebi(emos)"}},
        {'G', {"Fone(s)", "CHAVE-1", "2,500", "50,00"}},
        {'L', {"VALE COMPRAS", "5340000005001", "12,75", "doze Reais e setenta e cinco Centavos", "03/05/2026"}},
        {'P', {"Dt.Entrega", "09/05/2026", "14:00:00", "LOCAL DE ENTREGA", "Água Verde"}},
    };
    // The letters run in order and each one adds one file, so the last file in saida is always the
    // one just printed.
    for (const auto& caso : casos) {
        ASSERT_TRUE(documentos.oferece(QChar::fromLatin1(caso.letra))) << caso.letra;
        documentos.imprimir(QChar::fromLatin1(caso.letra), 500);
        ASSERT_FALSE(saida.arquivos().isEmpty());
        const QString t = texto_pdf(saida.arquivos().last());
        for (const char* esperado : caso.esperados)
            EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << caso.letra << ": " << esperado;
    }
    // One file per letter in the table: 8 prints give 8 files, so no letter wrote twice or skipped
    // writing.
    EXPECT_EQ(saida.arquivos().size(), 8);
    // Lower case is the same key.
    documentos.imprimir(u'a', 500);
    EXPECT_EQ(saida.arquivos().size(), 9);
}

// Each letter whose rows are missing must throw DocumentoIndisponivel with its own message. Sale
// 501 lacks returns, a voucher and a delivery, and sale 999 does not exist at all.
TEST_P(DocumentosPaginaDaVendaTest, WhatTheSaleLacksIsRefusedAndNothingPrints)
{
    SaidaPaginaPdf saida(pasta_saida());
    DocumentosPaginaDaVenda documentos(db(), saida, dir().path(), clock);
    const struct {
        char letra;
        qint64 numero;
        const char* mensagem;
    } casos[] = {
        {'G', 501, "Esta receita não possui devoluções !!"},
        {'L', 501, "Esta receita não possui vale compras !!"},
        {'P', 501, "Esta venda não possui programação de entrega !"},
        {'A', 999, "Não é possível imprimir o movimento !!"},
        {'C', 999, "Não é possível imprimir o movimento !!"},
    };
    for (const auto& caso : casos) {
        try {
            documentos.imprimir(QChar::fromLatin1(caso.letra), caso.numero);
            // Reached only if imprimir returned normally, which counts as a failure.
            ADD_FAILURE() << caso.letra << " printed";
        } catch (const DocumentoIndisponivel& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem)) << caso.letra;
        }
    }
    // A refused print must not leave a partial file behind.
    EXPECT_TRUE(saida.arquivos().isEmpty());
    // These are the text-document letters. The page documents do not offer them, so
    // DocumentosDaVendaReunidos can send them to the text side.
    for (const char texto : {'E', 'N', 'S', 'X'})
        EXPECT_FALSE(documentos.oferece(QChar::fromLatin1(texto))) << texto;
}

// The standard receipt, exported for an email, is written straight into the data directory as
// PD-<sale>.pdf and not through the print output.
TEST_P(DocumentosPaginaDaVendaTest, StandardReceiptExportsAsPdfForTheEmail)
{
    SaidaPaginaPdf saida(pasta_saida());
    DocumentosPaginaDaVenda documentos(db(), saida, dir().path(), clock);
    const QString arquivo = documentos.exportar_comprovante_pdf(500);
    EXPECT_EQ(arquivo, QDir(dir().path()).filePath(QStringLiteral("PD-500.pdf")));
    const QString t = texto_pdf(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("57 ANA PEREIRA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor bruto R$")));
    // Exporting does not count as printing, so saida stays empty.
    EXPECT_TRUE(saida.arquivos().isEmpty());
}

// Builds the email for a sale: a subject naming the shop, body lines with the number, date and
// time, and a Nome line only for a registered customer.
TEST_P(DocumentosPaginaDaVendaTest, TheSalesEmailNamesTheCustomerButNotTheWalkInConsumer)
{
    // Sale 502 belongs to customer code 1, which has no cliente row here. Its time of 09:05:07
    // checks that the seconds are printed.
    insertRow(db(), "cupom", {{"numero", 502}, {"data", QDate(2026, 5, 3)}, {"hora", QTime(9, 5, 7)}, {"codigo", 1}});
    const std::optional<EmailVenda> registrado = email_da_venda(db(), 500);
    ASSERT_TRUE(registrado);
    EXPECT_EQ(registrado->assunto, "Venda LOJA DO BAIRRO");
    EXPECT_EQ(registrado->corpo, (QStringList{"Venda Nr.:500", "Data.:02/05/2026  Hora.:10:15:00", "Nome.:ANA PEREIRA"}));
    EXPECT_EQ(registrado->cliente, 57);

    // For customer 1 the body stops after the date line, with no Nome line.
    const std::optional<EmailVenda> avulso = email_da_venda(db(), 502);
    ASSERT_TRUE(avulso);
    EXPECT_EQ(avulso->corpo, (QStringList{"Venda Nr.:502", "Data.:03/05/2026  Hora.:09:05:07"}));
    // A sale number with no cupom row gives no email at all.
    EXPECT_FALSE(email_da_venda(db(), 999));
}

// Runs every TEST_P of the fixture once on each database engine.
KV_BOTH_ENGINES(DocumentosPaginaDaVendaTest);

} // namespace
} // namespace kv::documents
