// The sale's text documents read from the shop's tables on each engine, as the
// sale-finished window asks for them by letter.

#include "documents/documentos_texto_da_venda.h"
#include "documents/pre_venda_impressa.h"
#include "documents/ticket_pre_venda.h"

#include "platform/fake_clock.h"
#include "platform/local_data_folder_files.h"
#include "support/shop_tables_test.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>

namespace kv::documents {
namespace {

// E1 and E0 equal profile 3's ativa_expandido #27#33#32 and desativa_expandido #27#33#0, so an
// expected line wraps its text in them wherever the document switches expanded mode on and off.
const QString E1 = QStringLiteral("\x1b!\x20");
const QString E0 = QString(QChar(27)) + u'!' + QChar(0);
// B1 and B0 are the profile's ativa_negrito #27#69#1 and desativa_negrito #27#69#0 written out as
// characters.
const QString B1 = QStringLiteral("\x1b" "E\x01");
const QString B0 = QString(QChar(27)) + u'E' + QChar(0);
// C1 and C0 are the profile's ativa_comprimido #15 and desativa_comprimido #18, used around the
// compressed item lines.
const QString C1 = QString(QChar(15));
const QString C0 = QString(QChar(18));
// EAN-13 ended by NUL: the printer adds the check digit.
const QString BARRAS = QString(QChar(29)) + u'k' + QChar(2);
const QString NUL = QString(QChar(0));
// Rules are 48 characters long, the largura of profile 3.
const QString IGUAIS = QString(48, u'=');
const QString TRACOS = QString(48, u'-');

// Right-justifies an amount to 14 columns, the width the documents give to money. For example,
// "45,50" becomes nine spaces followed by 45,50.
QString dinheiro14(const char* valor)
{
    return QString::fromUtf8(valor).rightJustified(14);
}

// Fixture that sets up the shop tables in the main database and a local database holding the
// terminal's printer settings. Sale 1234 has every detail, and sale 77 is a bare sale to customer
// 1.
class DocumentosTextoDaVendaTest : public test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"cupom", "cupom1", "cupom2", "cupom6", "cupom9", "cupom10", "cupom11", "cupom13",
                            "cupom14", "cupom16", "cr", "cliente", "produtos", "formas", "funcion", "pre", "pre1", "pre2"});
        // mustExist is false so that open_sqlite creates local.db inside the test's temporary
        // directory.
        data::SqliteOptions options;
        options.mustExist = false;
        local.emplace(data::Connection::open_sqlite(dir().filePath("local.db"), options));
        test::create_tables(*local, {"path", "iescpos"});
        // KV_Impressora_modelo picks iescpos row 3 as the profile, and KV_Nome_Impressora_80mm is
        // the printer that every print is sent to. idpdv1 gives "Placa", the label the sale
        // receipt prints before cupom9's id1.
        insertRow(*local, "path", {{"KV_Impressora_modelo", 3}, {"KV_Nome_Impressora_80mm", "socket://127.0.0.1:9100"},
                                   {"idpdv1", "Placa"}});
        // largura 48 is the width the receipts are laid out to. The remaining columns give the
        // control sequences that the constants above reproduce.
        insertRow(*local, "iescpos", {{"codigo", 3}, {"descricao", "TERMICA 80"}, {"largura", 48},
                                      {"largura_comprimido", 64}, {"ativa_expandido", "#27#33#32"},
                                      {"desativa_expandido", "#27#33#0"}, {"ativa_negrito", "#27#69#1"},
                                      {"desativa_negrito", "#27#69#0"}, {"ativa_comprimido", "#15"},
                                      {"desativa_comprimido", "#18"}, {"barras", "#29#107#2"}});

        insertRow(db(), "funcion", {{"codigo", 7}, {"nome", "ANA SOUZA"}});
        insertRow(db(), "cliente", {{"codigo", 25}, {"nome", "MARIA DA SILVA"}, {"endereco", "RUA DAS FLORES"},
                                    {"numero", "120"}, {"complemento", ""}, {"bairro", "CENTRO"},
                                    {"cep", "80000-000"}, {"cidade", "CURITIBA"}, {"uf", "PR"},
                                    {"fone", "41 3333-4444"}, {"cnpj", "123.456.789-09"}});
        insertRow(db(), "produtos", {{"codigo", 10}, {"ref", "CAM-01"}, {"descricao", "CAMISETA ALGODAO"},
                                     {"un", "UN"}, {"barra", "7891234567895"}, {"marca", "MALHA BOA"}});
        insertRow(db(), "produtos", {{"codigo", 11}, {"ref", "MEIA"}, {"descricao", "MEIA ESPORTIVA"}, {"un", "PR"}});
        insertRow(db(), "formas", {{"codigo", 1}, {"descricao", "DINHEIRO"}, {"evento", 0}});
        // imprimeadicional on CREDIARIO is what makes the sale receipt come out in two copies.
        insertRow(db(), "formas", {{"codigo", 2}, {"descricao", "CREDIARIO"}, {"evento", 1},
                                   {"imprimeadicional", true}});
        insertRow(db(), "cupom", {{"numero", 1234}, {"data", QDate(2026, 12, 14)}, {"hora", QTime(10, 30, 15)},
                                  {"codigo", 25}, {"vendedor", 7}, {"produtos", 45.5}, {"total", 45.5}});
        // 3 x 10,00 less 10% gives 27,00, as the first item's second receipt line shows.
        insertRow(db(), "cupom1", {{"numero", 1234}, {"item", 1}, {"codigo", 10}, {"qtde", 3}, {"valor", 10},
                                   {"desconto", 10}});
        insertRow(db(), "cupom1", {{"numero", 1234}, {"item", 2}, {"codigo", 11}, {"qtde", 1}, {"valor", 18.5},
                                   {"desconto", 0}});
        // The alternative description replaces MEIA ESPORTIVA on the receipt, giving the line MEIA
        // BRANCA.
        insertRow(db(), "cupom13", {{"numero", 1234}, {"item", 2}, {"descricao_alternativa", "MEIA BRANCA"}});
        // The dup of the second payment line supplies the booklet's document number and bar code.
        insertRow(db(), "cupom2", {{"numero", 1234}, {"dup", "5140000000017"}, {"venc", QDate(2026, 12, 14)},
                                   {"valor", 20}, {"forma", "DINHEIRO"}, {"evento", 0}});
        insertRow(db(), "cupom2", {{"numero", 1234}, {"dup", "5140000000024"}, {"venc", QDate(2027, 1, 14)},
                                   {"valor", 25.5}, {"forma", "CREDIARIO"}, {"evento", 1}});
        insertRow(db(), "cupom9", {{"numero", 1234}, {"id1", "ABC1D23"}, {"descricao_id1", "PLACA"}});
        insertRow(db(), "cupom10", {{"numero", 1234}, {"enderecoentrega", "RUA B 45"}, {"bairroentrega", "BATEL"}});
        // Sale 77 is for customer 1, who has no cliente row, so its receipt prints "Cliente...:1 "
        // with an empty name.
        insertRow(db(), "cupom", {{"numero", 77}, {"data", QDate(2026, 12, 14)}, {"hora", QTime(8, 0)},
                                  {"codigo", 1}, {"vendedor", 7}, {"produtos", 5}, {"total", 5}});
    }

    // Builds a fresh DocumentosTextoDaVenda over both connections, the data folder, host CAIXA01
    // and the clock. Its print step appends each document, the profile width and the printer name
    // to the lists below, so a test can see everything imprimir sent.
    DocumentosTextoDaVenda documentos()
    {
        return DocumentosTextoDaVenda({db(), *local, arquivos, host, clock,
                                       [this](const DocumentoTexto& d, const PerfilImpressora& p, const QString& i) {
                                           impressos << d;
                                           larguras << p.largura;
                                           impressoras << i;
                                       }});
    }

    // Composes the documents for a letter without printing them, using profile 3 read from the
    // local database.
    QList<DocumentoTexto> compor(QChar letra, qint64 numero)
    {
        return documentos().compor(letra, numero, ler_perfil_impressora(*local, 3));
    }

    // Kept optional so it can be opened in SetUp, once the temporary directory exists.
    std::optional<data::Connection> local;
    // The files are rooted at the data directory, where the terms test writes
    // documentos/termo.txt.
    platform::LocalDataFolderFiles arquivos{dir().path()};
    platform::FixedHostIdentity host{QStringLiteral("CAIXA01")};
    // Set a day after the sale, so dates taken from the clock, like the voucher's 15/12/2026, can
    // be told apart from the sale's 14/12/2026.
    platform::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    QList<DocumentoTexto> impressos;
    QList<int> larguras;
    QStringList impressoras;
};

// The sale receipt lists, in order: header, customer, items in compressed mode, total, payments
// with the paid one marked, delivery address, and the Placa line.
TEST_P(DocumentosTextoDaVendaTest, SaleReceiptFromTheSaleRows)
{
    const QList<DocumentoTexto> recibo = compor(u'E', 1234);
    const QStringList esperado = {
        E1 + "  COMPROVANTE DE VENDA  " + E0,
        IGUAIS,
        "Terminal..:CAIXA01",
        "Nro.......:001234",
        "Emitido em:14/12/2026    Hora 10:30:15",
        "Vendedor..:7 - ANA SOUZA",
        "Cliente...:25 MARIA DA SILVA",
        "RUA DAS FLORES 120 ",
        "CENTRO",
        "CURITIBA PR",
        "41 3333-4444",
        "CNPJ / CPF 123.456.789-09",
        IGUAIS,
        C1 + "3,000   x CAMISETA ALGODAO                   UN" + C0,
        C1 + "         CAM-01 R$          10,00 -10,00% =          27,00" + C0,
        C1 + "1,000   x MEIA BRANCA                        PR" + C0,
        C1 + "           MEIA R$        18,500 =        18,50" + C0,
        TRACOS,
        " Total           --->          45,50",
        TRACOS,
        "  F O R M A   D E   P A G A M E N T O  ",
        "=======================================",
        "DINHEIRO        *>PAGO<*           20,00",
        "CREDIARIO        14/01/2027           25,50",
        TRACOS,
        TRACOS,
        "       * * * > ENDERECO DE ENTREGA < * * *  ",
        TRACOS,
        "RUA B 45",
        "BATEL",
        TRACOS,
        "Placa ABC1D23",
        TRACOS,
    };
    // CREDIARIO asks for a second copy.
    ASSERT_EQ(recibo.size(), 2);
    // Both copies must be identical, line for line.
    EXPECT_EQ(recibo[0].linhas, esperado);
    EXPECT_EQ(recibo[1].linhas, esperado);
    // cabecalho is true on the receipt. The pickup ticket's stub shows the flag can also be false.
    EXPECT_TRUE(recibo[0].cabecalho);
}

// Of the two payment lines, only the CREDIARIO one (evento 1) becomes an instalment. It is number
// 002 because it is the second payment row of the sale.
TEST_P(DocumentosTextoDaVendaTest, BookletNumbersItsInstalmentsAmongThePaymentLines)
{
    const QStringList esperado = {
        "",
        TRACOS,
        E1 + "   CARNE DE PAGAMENTO   " + E0,
        TRACOS,
        "Terminal..:CAIXA01",
        "Venda Nro.:1234 Em:14/12/2026 10:30",
        "Valor tot.:" + dinheiro14("45,50"),
        "25 MARIA DA SILVA",
        "RUA DAS FLORES, 120 ",
        "CENTRO",
        "CURITIBA PR 80000-000",
        "CPF/CNPJ:123.456.789-09",
        TRACOS,
        "",
        "Parcela Nr. 002",
        "Documento..: " + B1 + "514000000002" + B0,
        "Vencimento.: 14/01/2027",
        "Valor R$...: " + dinheiro14("25,50"),
        BARRAS + "514000000002" + NUL,
        TRACOS,
    };
    // value(0) gives an empty document if compor returned none, so a missing booklet fails on the
    // comparison instead of crashing.
    EXPECT_EQ(compor(u'S', 1234).value(0).linhas, esperado);
}

// The ticket comes as a stub without header, with terminal, number and time, followed by the
// customer's copy with header, which adds the customer and the PLACA line from cupom9.
TEST_P(DocumentosTextoDaVendaTest, PickupTicketStubThenTheCustomersCopy)
{
    const QString titulo = E1 + "     TIKET RETIRADA     " + E0;
    // Sale 1234 shows here as 000234, in expanded mode.
    const QString numero = "Nro........: " + E1 + "000234" + E0;
    const QString emitido = "Emitido em.: 14/12/2026        Hora.:10:30:15";
    const QList<DocumentoTexto> ticket = compor(u'O', 1234);
    ASSERT_EQ(ticket.size(), 2);
    EXPECT_FALSE(ticket[0].cabecalho);
    EXPECT_EQ(ticket[0].linhas, (QStringList{titulo, "", "Terminal...:CAIXA01", numero, emitido}));
    EXPECT_TRUE(ticket[1].cabecalho);
    EXPECT_EQ(ticket[1].linhas,
              (QStringList{titulo, "", numero, emitido, "Cliente....: 25 MARIA DA SILVA", "RUA DAS FLORES 120 ",
                           "CENTRO", "CURITIBA PR", "41 3333-4444", "PLACA ABC1D23", IGUAIS, ""}));
}

// Each letter whose source rows are missing for sale 1234 must throw DocumentoIndisponivel with
// its message and print nothing. J needs cupom11, K cupom6, H cupom14 and T cupom16.
TEST_P(DocumentosTextoDaVendaTest, DocumentsTheSaleHasNothingForAreRefused)
{
    const struct {
        char16_t letra;
        const char* mensagem;
    } casos[] = {
        {u'J', "Esta venda não possui programação de entrega !"},
        {u'K', "Esta receita não possui vale compras !!"},
        {u'H', "Esta receita não possui devoluções !!"},
        {u'T', "Este movimento não possui pagamentos !!"},
    };
    DocumentosTextoDaVenda docs = documentos();
    for (const auto& caso : casos) {
        try {
            docs.imprimir(caso.letra, 1234);
            ADD_FAILURE() << "printed " << char(caso.letra);
        } catch (const DocumentoIndisponivel& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem));
        }
    }
    // No refused letter may have reached the print step.
    EXPECT_TRUE(impressos.isEmpty());
    // A sale number with no cupom row is refused even for the plain receipt.
    EXPECT_THROW(docs.imprimir(u'E', 999), DocumentoIndisponivel);
}

// Checks which letters the text side offers. Every print must use profile 3's width and the
// printer named in the path row.
TEST_P(DocumentosTextoDaVendaTest, PrintsEveryCopyWithTheTerminalsProfileAndPrinter)
{
    DocumentosTextoDaVenda docs = documentos();
    for (const QChar letra : QStringLiteral("EHJKORST"))
        EXPECT_TRUE(docs.oferece(letra)) << letra.toLatin1();
    for (const QChar letra : QStringLiteral("ABCDFGILMNPQUXZ"))
        EXPECT_FALSE(docs.oferece(letra)) << letra.toLatin1();
    docs.imprimir(u'E', 1234);
    docs.imprimir(u'E', 77);
    // The 3 prints are two copies for sale 1234, because of CREDIARIO, and one for sale 77.
    EXPECT_EQ(impressos.size(), 3);
    EXPECT_EQ(larguras, (QList<int>{48, 48, 48}));
    EXPECT_EQ(impressoras, QStringList(3, "socket://127.0.0.1:9100"));
    EXPECT_EQ(impressos[2].linhas[6], "Cliente...:1 ");
}

// The delivery guide takes the goods from cupom11 and the address from cupom10, and ends with a
// signature block for whoever receives the goods.
TEST_P(DocumentosTextoDaVendaTest, DeliveryGuideListsTheGoodsAndTheAddress)
{
    // Without this row the guide has no goods and letter J is refused, as the refusal test shows.
    insertRow(db(), "cupom11", {{"numero", 1234}, {"item", 1}, {"codigo", 10}, {"ref", "CAM-01"},
                                {"descricao", "CAMISETA ALGODAO"}, {"qtde", 3}});
    const QString moldura = "   ==================================   ";
    const QString separador = "====== ========== =============================";
    const QStringList esperado = {
        E1 + "   GUIA DE ENTREGA  " + E0,
        "----------------------------------------",
        "Terminal.:CAIXA01",
        "Venda Nr.:1234  Em:14/12/2026 T 10:30:15",
        "Cliente:25 MARIA DA SILVA",
        "CPF / CNPJ:123.456.789-09  RG/IE:",
        "Endereco:RUA DAS FLORES 120 ",
        "Bairro:CENTRO",
        "Cidade:CURITIBA PR",
        "Telefone:41 3333-4444",
        moldura,
        "   * * * > ENDERECO DE ENTREGA < * * *  ",
        moldura,
        "RUA B 45",
        "BATEL",
        "",
        "",
        moldura,
        "",
        " Qtde     Ref.           Descricao             ",
        separador,
        "3,000  CAM-01     CAMISETA ALGODAO             ",
        separador,
        "Recebi o(s) produto(s) acima descritos",
        "em perfeitas condições conforme combinado",
        "",
        "",
        "Ass.:___________________________________",
        "CPF / Nome do recebedor",
        "",
        "",
    };
    // Lines are padded to fixed columns, so trailing spaces count in the comparison.
    EXPECT_EQ(compor(u'J', 1234).value(0).linhas, esperado);
}

// The voucher's date comes from the clock, not the sale. Its bar code uses the first 12 digits of
// documento 5340000000015, which gives 534000000001.
TEST_P(DocumentosTextoDaVendaTest, VoucherWithItsNumberInDoubleWidthAndItsBarCode)
{
    insertRow(db(), "cupom6", {{"numero", 1234}, {"documento", "5340000000015"}, {"valor", 4.5}});
    const QStringList esperado = {
        "",
        "",
        TRACOS,
        "Terminal..:CAIXA01",
        E1 + "      VALE COMPRAS      " + E0,
        TRACOS,
        "25 MARIA DA SILVA",
        "RUA DAS FLORES 120 ",
        "CENTRO",
        "CURITIBA PR 80000-000",
        "CPF/CNPJ:123.456.789-09",
        TRACOS,
        "Data.....:15/12/2026",
        "Vale Nro.:" + E1 + "5340000000015" + E0,
        "Valor R$.:" + dinheiro14("4,50"),
        BARRAS + "534000000001" + NUL,
        "",
    };
    // The voucher comes out as exactly one document, with header.
    EXPECT_EQ(compor(u'K', 1234), (QList<DocumentoTexto>{{esperado, true}}));
}

// The return is valued at the item's unit price of 10,00, not at the discounted 9,00. So 2
// returned units come to 20,00.
TEST_P(DocumentosTextoDaVendaTest, ReturnReceiptValuesTheGoodsAtTheirPrice)
{
    // Returns 2 of the 3 units of item 1 from sale 1234.
    insertRow(db(), "cupom14", {{"numero", 1234}, {"item", 1}, {"qtde_devolvida", 2}});
    const QStringList esperado = {
        "                D E V O L U C A O               ",
        TRACOS,
        "Terminal..:CAIXA01",
        "Nro.......:001234",
        "Emitido em:14/12/2026     Hora 10:30:15",
        "Vendedor..:7 - ANA SOUZA",
        "Cliente...:25 MARIA DA SILVA",
        TRACOS,
        C1 + "         2,000 x CAMISETA ALGODAO                           " + C0,
        C1 + "CAM-01               MALHA BOA                     " + C0,
        "    R$          10,00 ==>          20,00",
        TRACOS,
        "        Total          --->          20,00",
        TRACOS,
    };
    EXPECT_EQ(compor(u'H', 1234).value(0).linhas, esperado);
}

TEST_P(DocumentosTextoDaVendaTest, TitleReceiptShowsChargesAndInterest)
{
    // The charges are 3,50 of interest plus 1,00 of fine, giving 4,50. Adding them to the 100,00
    // value gives the corrected 104,50, which equals vlpgto.
    insertRow(db(), "cr", {{"nro", 501}, {"codigo", 25}, {"data", QDate(2026, 11, 14)},
                           {"documento", "5140000000031"}, {"vencimento", QDate(2026, 12, 1)}, {"valor", 100},
                           {"vlpgto", 104.5}, {"juro", 3.5}, {"jurop", 2}, {"multa", 1}, {"multap", 1},
                           {"dtbaixa", QDate(2026, 12, 14)}, {"nome", "MARIA DA SILVA"},
                           {"descricao", "PARCELA 1/3"}});
    // cupom16 ties sale 1234 to receivable 501. That link is what letter T follows.
    insertRow(db(), "cupom16", {{"numero", 1234}, {"cr_nro", 501}});
    const QStringList esperado = {
        "        COMPROVANTE DE PAGAMENTO        ",
        "----------------------------------------",
        "Terminal.........:CAIXA01",
        "Data do documento:14/11/2026",
        "Documento.......:5140000000031",
        "Valor........R$.:" + dinheiro14("100,00"),
        "Encargos ....R$.:" + dinheiro14("4,50"),
        "Vl.Corrigido R$.:" + dinheiro14("104,50"),
        "Vencimento :01/12/2026",
        "Nominal a MARIA DA SILVA",
        "CPF / CNPJ :123.456.789-09 RG/IE:",
        "PARCELA 1/3",
        " ",
        "Juro......:" + dinheiro14("3,50") + " (2,00% ao Mes)",
        "Multa.....:" + dinheiro14("1,00") + " (1,00 %)",
        "Data Pgto.:14/12/2026",
        "Vl. Pgto..:" + dinheiro14("104,50"),
        " ",
        " ",
    };
    EXPECT_EQ(compor(u'T', 1234), (QList<DocumentoTexto>{{esperado, true}}));
}

// When the payment form has imprimirtermo set, the receipt ends with the text of
// documentos/termo.txt under a heading, then a signature line with the customer's name.
TEST_P(DocumentosTextoDaVendaTest, SaleReceiptCarriesTheShopsTermsWhenTheFormAsksForThem)
{
    // Turns on the terms for form 1, DINHEIRO, one of the payments of sale 1234.
    db().exec(QStringLiteral("update formas set imprimirtermo=? where codigo=1"), {true});
    ASSERT_TRUE(QDir(dir().path()).mkpath("documentos"));
    QFile termo(dir().filePath("documentos/termo.txt"));
    ASSERT_TRUE(termo.open(QIODevice::WriteOnly));
    // The file uses CRLF line ends. Each line must come through as its own receipt line, without
    // the line-end characters.
    termo.write("Declaro ter recebido as mercadorias.\r\nPago em dia.\r\n");
    termo.close();
    const QStringList linhas = compor(u'E', 1234).value(0).linhas;
    // at must be above 0 because the heading and a spacer sit two lines before the first line of
    // the terms.
    const qsizetype at = linhas.indexOf("Declaro ter recebido as mercadorias.");
    ASSERT_GT(at, 0);
    EXPECT_EQ(linhas.mid(at - 2), (QStringList{"    T E R M O   D E   C O M P R O M I S S O     ", "   ",
                                               "Declaro ter recebido as mercadorias.", "Pago em dia.", "   ",
                                               "Ass.:___________________________________", "     25 MARIA DA SILVA"}));
}

// The pre-sale ticket's bar code uses the first 12 digits of id 2000000000886, which gives
// 200000000088. A number with no pre row, including 0, is refused with the same message.
TEST_P(DocumentosTextoDaVendaTest, PreSaleTicketWithItsBarCode)
{
    insertRow(db(), "pre", {{"numero", 88}, {"data", QDate(2026, 12, 14)}, {"hora", QTime(9, 15)}, {"atendente", 7},
                            {"vendedor", 7}, {"codigo", 25}, {"id", "2000000000886"}});
    const PerfilImpressora perfil = ler_perfil_impressora(*local, 3);
    const QStringList esperado = {
        "      * * *    P R E    V E N D A    * * *  ",
        IGUAIS,
        "Ticket Nr.:88",
        "Emitido em:14/12/2026 Hora 09:15:00",
        "Atendente.:7 - ANA SOUZA",
        "Vendedor..:7 - ANA SOUZA",
        "Cliente...:25 MARIA DA SILVA",
        BARRAS + "200000000088" + NUL,
        "IDENTIFICADOR: 2000000000886",
        TRACOS,
    };
    EXPECT_EQ(ticket_pre_venda(db(), 88, perfil).linhas, esperado);
    for (const qint64 numero : {0, 89}) {
        try {
            ticket_pre_venda(db(), numero, perfil);
            ADD_FAILURE() << numero;
        } catch (const DocumentoIndisponivel& e) {
            EXPECT_EQ(e.message(), "Não foi selecionado pre venda para imprimir !!");
        }
    }
}

// The 80-column pre-sale reads pre, pre1 and pre2. Passing true turns the same layout into a
// quote.
TEST_P(DocumentosTextoDaVendaTest, PreSaleAndQuoteInEightyColumnsFromTheirRows)
{
    insertRow(db(), "pre", {{"numero", 88}, {"data", QDate(2026, 12, 14)}, {"hora", QTime(9, 15)}, {"atendente", 7},
                            {"vendedor", 7}, {"codigo", 25}, {"id", "BALCAO 3"}, {"identificador", "2000000000886"},
                            {"vlbruto", 38.5}, {"vldescontos", 2}, {"vl_descontos_geral", 2}, {"vl_liquido_geral", 36.5},
                            {"enderecoentrega", "RUA B 45"}});
    // 2 x 10,00 = 20,00, and 10% off leaves 18,00, which is the "Desc. R$ 2,00 10,00% => 18,00"
    // line.
    insertRow(db(), "pre1", {{"nropre", 88}, {"nro", 1}, {"ref", "CAM-01"}, {"descricao", "CAMISETA ALGODAO"},
                             {"qtde", 2}, {"valor", 10}, {"percentual_desconto_geral", 10},
                             {"valor_total_liquido_geral", 18}, {"devolucao", false}});
    insertRow(db(), "pre1", {{"nropre", 88}, {"nro", 2}, {"ref", "MEIA"}, {"descricao", "MEIA ESPORTIVA"}, {"qtde", 1},
                             {"valor", 18.5}, {"valor_total_liquido_geral", 18.5}, {"devolucao", false}});
    // A line marked devolucao is dropped when the pre-sale is read, so it never appears among the
    // items.
    insertRow(db(), "pre1", {{"nropre", 88}, {"nro", 3}, {"ref", "MEIA"}, {"descricao", "MEIA DEVOLVIDA"}, {"qtde", 1},
                             {"valor", 5}, {"valor_total_liquido_geral", 5}, {"devolucao", true}});
    // Paying 40,00 against the net 36,50 leaves the 3,50 of change printed after the payments.
    insertRow(db(), "pre2", {{"nropre", 88}, {"forma", "DINHEIRO"}, {"valor", 40}, {"evento", 0}});
    insertRow(db(), "pre", {{"numero", 90}, {"data", QDate(2026, 12, 14)}, {"hora", QTime(9, 20)}, {"vendedor", 7},
                            {"codigo", 25}, {"id", "5280000000907"}, {"identificador", "5280000000907"},
                            {"vlbruto", 18.5}, {"vl_liquido_geral", 18.5}, {"obs", "VALIDO POR 5 DIAS"}, {"status", "O"}});
    insertRow(db(), "pre1", {{"nropre", 90}, {"nro", 1}, {"ref", "MEIA"}, {"descricao", "MEIA ESPORTIVA"}, {"qtde", 1},
                             {"valor", 18.5}, {"valor_total_liquido_geral", 18.5}, {"devolucao", false}});
    const PerfilImpressora perfil = ler_perfil_impressora(*local, 3);

    const std::optional<PreVendaImpressa> pre = ler_pre_venda_impressa(db(), 88);
    ASSERT_TRUE(pre.has_value());
    ASSERT_EQ(pre->itens.size(), 2u) << "the returned line is left out";
    const QStringList esperado = {
        "      * * *    P R E    V E N D A    * * *  ",
        IGUAIS,
        BARRAS + "200000000088" + NUL,
        "IDENTIFICADOR: BALCAO 3",
        "Nro.......:000088",
        "Emitido em:14/12/2026 Hora 09:15:00",
        "Vendedor..:7 - ANA SOUZA",
        "Cliente...:25 MARIA DA SILVA",
        IGUAIS,
        E1 + "CAM-01 CAMISETA ALGODAO" + E0,
        "2,000     x " + dinheiro14("10,00") + dinheiro14("20,00"),
        "  Desc. R$ 2,00 10,00% => 18,00",
        E1 + "MEIA MEIA ESPORTIVA" + E0,
        "1,000     x " + dinheiro14("18,50") + dinheiro14("18,50"),
        TRACOS,
        " Total          ---> " + dinheiro14("38,50"),
        " Desconto       ---> " + dinheiro14("2,00"),
        " Arredondamento ---> " + dinheiro14("0,00"),
        " Desc.Geral     ---> " + dinheiro14("2,00"),
        " Valor liquido  ---> " + dinheiro14("36,50"),
        TRACOS,
        "    F O R M A   D E   P A G A M E N T O  ",
        IGUAIS,
        "DINHEIRO         *>PAGO<*   " + dinheiro14("40,00"),
        TRACOS,
        " Pagamentos -> R$ " + dinheiro14("40,00"),
        " Troco ------> R$ " + dinheiro14("3,50"),
        TRACOS,
        "       * * * > ENDERECO DE ENTREGA < * * *  ",
        TRACOS,
        "RUA B 45",
    };
    // Compared as one joined string so that a failure shows the whole layout at once.
    EXPECT_EQ(pre_venda_80_colunas(*pre, perfil, false).linhas.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());

    // Pre-sale 90, with status O, printed as a quote. It shows an Id line and its obs as the last
    // line, and carries no bar code.
    const QStringList orcamento = pre_venda_80_colunas(*ler_pre_venda_impressa(db(), 90), perfil, true).linhas;
    ASSERT_GE(orcamento.size(), 3);
    // The quote title is cut to the 48-column width.
    EXPECT_EQ(orcamento[0].toStdString(), "    * * *       O R C A M E N T O       * * *   ") << "cut to the width";
    EXPECT_EQ(orcamento[2], "Id........:5280000000907");
    EXPECT_EQ(orcamento.last(), "VALIDO POR 5 DIAS");
    EXPECT_FALSE(orcamento.join(u'\n').contains(BARRAS)) << "a quote carries no bar code";
    // A pre-sale number with no pre row reads as nullopt.
    EXPECT_FALSE(ler_pre_venda_impressa(db(), 89).has_value());
}

// With an empty PerfilImpressora, every letter must still compose. Each line must fit in 40
// columns, and no line may contain a control character, so there are no bar codes and no mode
// switches.
TEST_P(DocumentosTextoDaVendaTest, WithoutProfileEveryDocumentIsPlainTextInFortyColumns)
{
    // The long description tests that the 40-column limit holds even when a field is longer than
    // the line.
    insertRow(db(), "cupom11", {{"numero", 1234}, {"item", 1}, {"ref", "CAM-01"},
                                {"descricao", "CAMISETA ALGODAO MANGA LONGA GOLA V"}, {"qtde", 3}});
    insertRow(db(), "cupom6", {{"numero", 1234}, {"documento", "5340000000015"}, {"valor", 4.5}});
    insertRow(db(), "cupom14", {{"numero", 1234}, {"item", 1}, {"qtde_devolvida", 2}});
    // Adds rows so that H, J, K and T each have something to print for sale 1234.
    insertRow(db(), "cr", {{"nro", 501}, {"codigo", 25}, {"valor", 100}, {"vlpgto", 100}, {"nome", "MARIA"}});
    insertRow(db(), "cupom16", {{"numero", 1234}, {"cr_nro", 501}});
    DocumentosTextoDaVenda docs = documentos();
    for (const QChar letra : QStringLiteral("EHJKORST")) {
        const QList<DocumentoTexto> impressos = docs.compor(letra, 1234, PerfilImpressora{});
        ASSERT_FALSE(impressos.isEmpty()) << letra.toLatin1();
        for (const DocumentoTexto& documento : impressos)
            for (const QString& linha : documento.linhas) {
                EXPECT_LE(linha.size(), 40) << letra.toLatin1() << ": " << linha.toStdString();
                // Any character below 32 would be a printer control code, which a profile-less
                // document must not contain.
                EXPECT_TRUE(std::all_of(linha.begin(), linha.end(), [](QChar c) { return c.unicode() >= 32; }))
                    << letra.toLatin1() << ": " << linha.toStdString();
            }
    }
}

// Runs every TEST_P of the fixture once on each database engine.
KV_BOTH_ENGINES(DocumentosTextoDaVendaTest);

} // namespace
} // namespace kv::documents
