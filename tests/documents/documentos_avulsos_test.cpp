// The page documents other windows fill: pre-sales and quotes, the account
// documents and the shift summary, exported to PDF and read back.

#include "documents/documentos_conta.h"
#include "documents/documentos_pre_venda.h"
#include "documents/resumo_turno_grafico.h"

#include "texto_pdf.h"

#include <gtest/gtest.h>


namespace kv::documents {
namespace {

using test::codigo_lido_pdf;
using test::linhas_com;
using test::sem_espacos;

// Fills the web page field so that footers which print it can be checked.
LojaImpressa loja_exemplo()
{
    LojaImpressa loja;
    loja.fantasia = QStringLiteral("CASA DAS TINTAS");
    loja.razao = QStringLiteral("Tintas Ltda");
    loja.telefone = QStringLiteral("(11) 4000-1000");
    loja.email = QStringLiteral("tintas@casa.com.br");
    loja.pagina = QStringLiteral("www.casadastintas.com.br");
    return loja;
}

// Builds a pre-sale with one item, 2 × 60 = 120, plus charges of 4, for a total of 124. Identifier
// Obra is empty and Cor is AZUL. The observation has two lines.
PreVendaImpressa pre_exemplo()
{
    PreVendaImpressa p;
    p.numero = 77;
    p.identificacao = QStringLiteral("BALCAO-2");
    p.identificador = QStringLiteral("2000000000770");
    p.data = QDate(2026, 7, 1);
    p.hora = QTime(8, 5);
    p.codigo = 9;
    p.nome_cliente = QStringLiteral("PAULO SOUZA");
    p.atendente = 4;
    p.nomeatendente = QStringLiteral("LUCIA");
    p.descricao_id = {QStringLiteral("Obra"), QStringLiteral("Cor"), QString(), QString()};
    p.id = {QString(), QStringLiteral("AZUL"), QString(), QString()};
    p.enderecoentrega = QStringLiteral("Rua da Obra, 1");
    p.vlbruto = 120;
    p.encargos = 4;
    p.vl_liquido_geral = 124;
    p.obs = QStringLiteral("Entregar pela manhã\nLigar antes");
    p.itens = {{QStringLiteral("SIM-1"), QStringLiteral("TIN-18"), QStringLiteral("TINTA ACRÍLICA 18L"),
                QStringLiteral("GL"), QStringLiteral("CORAL"), 2, 60, 0, 120}};
    p.pagamentos = {{QStringLiteral("DINHEIRO"), QDate(2026, 7, 1), 124, 0, {}, {}}};
    return p;
}

using DocumentosAvulsos = test::PdfTest;

TEST_F(DocumentosAvulsos, PreSaleShowsEverythingOfThePreRowAndHidesNothing)
{
    // The last argument false leaves out the bar code. This layout keeps the captions of empty
    // identifiers and of zero adjustments.
    const QString t = texto(pre_venda(loja_exemplo(), pre_exemplo(), false));
    for (const char* esperado :
         {"Pré Venda Nro:", "77 BALCAO-2", "01/07/2026", "9 PAULO SOUZA", "4 LUCIA", "Obra", "Cor", "AZUL",
          "Endereço de entrega.:", "Rua da Obra, 1", "Cd.Similar", "SIM-1", "TINTA ACRÍLICA 18L", "2,000", "120,00",
          "DINHEIRO", "Valor bruto R$", "Serviços R$", "Despesas R$", "Desconto R$", "Encargos R$", "Total R$", "124,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // Pre-sales have no freight line.
    EXPECT_FALSE(t.contains(QStringLiteral("Frete R$")));
}

TEST_F(DocumentosAvulsos, FirstModelTitlesHidingAndObservationByKind)
{
    // Each kind of document has its own title, and only the quote prints the observation.
    const struct {
        TipoPreVenda tipo;
        const char* titulo;
        bool obs;
    } casos[] = {
        {TipoPreVenda::PreVenda, "Pré Venda Nro:", false},
        {TipoPreVenda::PreVendaEmPdf, "PRÉ-VENDA Nr.:", false},
        {TipoPreVenda::Orcamento, "ORCAMENTO Nr.:", true},
    };
    for (const auto& c : casos) {
        const QString t = texto(pre_venda_primeiro_modelo(loja_exemplo(), pre_exemplo(), c.tipo, false));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo))) << c.titulo;
        EXPECT_TRUE(t.contains(QStringLiteral("Id: BALCAO-2"))) << c.titulo;
        EXPECT_TRUE(t.contains(QStringLiteral("Marca/Fabricante"))) << c.titulo;
        EXPECT_TRUE(t.contains(QStringLiteral("CORAL"))) << c.titulo;
        // The first model drops the similar-product code and the delivery address.
        EXPECT_FALSE(t.contains(QStringLiteral("Cd.Similar"))) << c.titulo;
        EXPECT_FALSE(t.contains(QStringLiteral("Rua da Obra"))) << c.titulo;
        // An empty identifier hides its caption; zero adjustments hide theirs.
        EXPECT_FALSE(t.contains(QStringLiteral("Obra"))) << c.titulo;
        EXPECT_TRUE(t.contains(QStringLiteral("AZUL"))) << c.titulo;
        EXPECT_FALSE(t.contains(QStringLiteral("Desconto R$"))) << c.titulo;
        EXPECT_TRUE(t.contains(QStringLiteral("Encargos R$"))) << c.titulo;
        EXPECT_EQ(t.contains(QStringLiteral("Entregar pela manhã")), c.obs) << c.titulo;
        EXPECT_EQ(t.contains(QStringLiteral("Ligar antes")), c.obs) << c.titulo;
    }
}

TEST_F(DocumentosAvulsos, PreSaleBarCodeReadsBackOnlyWhenAskedForAndNeverOnAQuote)
{
    const PreVendaImpressa pre = pre_exemplo();
    // codigo_lido_pdf decodes the bar code from the exported PDF, and it must give back the
    // identifier when the flag is true.
    EXPECT_EQ(codigo_lido_pdf(exportar(pre_venda(loja_exemplo(), pre, true))), pre.identificador);
    EXPECT_EQ(codigo_lido_pdf(exportar(pre_venda_primeiro_modelo(loja_exemplo(), pre, TipoPreVenda::PreVenda, true))),
              pre.identificador);
    EXPECT_TRUE(codigo_lido_pdf(exportar(pre_venda(loja_exemplo(), pre, false))).isEmpty());
    // A quote never carries a bar code, even when one is asked for.
    EXPECT_TRUE(
        codigo_lido_pdf(exportar(pre_venda_primeiro_modelo(loja_exemplo(), pre, TipoPreVenda::Orcamento, true))).isEmpty());
    // The digits print under the bars.
    EXPECT_TRUE(sem_espacos(texto(pre_venda(loja_exemplo(), pre, true))).contains(QStringLiteral("2000000000770")));
}

TEST_F(DocumentosAvulsos, AgreementReceiptStatesTheAmountInWordsAndItsPurpose)
{
    ReciboConvenio r;
    r.codigo_cliente = 42;
    r.nome_cliente = QStringLiteral("EMPRESA PARCEIRA");
    // 1250,4 must print with a thousands dot as 1.250,40. The two payments, 1000 + 250,4, add up
    // to it, so the change is 0,00.
    r.valor = 1250.4;
    // quitacao selects the purpose sentence, settlement here and partial payment further down.
    r.quitacao = true;
    r.emitido_em = QDateTime(QDate(2026, 8, 10), QTime(16, 20, 0));
    r.pagamentos = {{QStringLiteral("DINHEIRO"), 1000}, {QStringLiteral("PIX"), 250.4}};
    QString t = texto(recibo_convenio(loja_exemplo(), r));
    EXPECT_TRUE(sem_espacos(t).contains(QStringLiteral("RECIBO")));
    for (const char* esperado :
         {"Emitido em :", "10/08/2026", "Hora :", "16:20:00", "Cliente :", "42 EMPRESA PARCEIRA", "Valor de R$",
          "1.250,40", "mil duzentos e cinquenta Reais e quarenta Centavos", "Valor recebido para qyutacao de débitos.",
          "Obs.:", "* * *", "Forma de pagamento", "DINHEIRO", "250,40", "Troco R$", "0,00", "Fone(s)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The reader folds the caption's two blanks into one.
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Identificador - Rúbrica, carimbo e/ou assinatura.")));
    // The receipt footer shows phones but no e-mail.
    EXPECT_FALSE(t.contains(QStringLiteral("E-Mail")));
    r.quitacao = false;
    t = texto(recibo_convenio(loja_exemplo(), r));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor recebido em abatimento de débitos.")));
}

TEST_F(DocumentosAvulsos, RelationByIdentifierAndDebtorsListOnTheirPapers)
{
    RelacaoPorIdentificador r;
    r.emitido_em = QDate(2026, 9, 1);
    r.inicio = QDate(2026, 8, 1);
    r.fim = QDate(2026, 8, 31);
    r.codigo_cliente = 42;
    r.nome_cliente = QStringLiteral("EMPRESA PARCEIRA");
    // Each line holds debits, credits and their balance, 300 − 100 = 200 and 50 − 0 = 50, and the
    // total of 250 is the sum of the balances.
    r.linhas = {{QStringLiteral("FUNC-01"), 300, 100, 200}, {QStringLiteral("FUNC-02"), 50, 0, 50}};
    r.total = 250;
    QString t = texto(relacao_identificador(loja_exemplo(), r));
    for (const char* esperado :
         {"Listagem de Convênio", "Emitodo em", "01/09/2026", "Do período de 01/08/2026 a 31/08/2026",
          "Cliente: 42 - EMPRESA PARCEIRA", "Conveniado - Identificador", "Débitos R$", "Créditos R$", "FUNC-01",
          "300,00", "Total R$", "250,00", "Fone(s)", "www.casadastintas.com.br"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;

    ListaDevedores l;
    // Debits 500 less credits 100 and discount 10 leave a net of 390, and the limit of 1000 less
    // 390 leaves a balance of 610.
    l.clientes = {{9, QStringLiteral("PAULO SOUZA"), 500, 100, 10, 390, 1000, 610}};
    l.total = 390;
    l.limite = 1000;
    l.saldo = 610;
    t = texto(lista_devedores(loja_exemplo(), l));
    for (const char* esperado :
         {"Listagem dos clientes devedores", "Cliente", "Debitos R$", "Créditos", "Desconto R$", "Líquido R$",
          "Limite R$", "Saldo R$", "9 PAULO SOUZA", "390,00", "610,00", "Limite para venda a prazo R$",
          "Saldo para vender a prazo R$", "Fone(s)", "Página:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The debtors list numbers its pages but prints no e-mail.
    EXPECT_FALSE(t.contains(QStringLiteral("E-Mail")));
}

TEST_F(DocumentosAvulsos, ShiftSummaryListsEachFormAndTheTotal)
{
    ResumoTurnoImpresso r;
    r.loja = 1;
    r.caixa = 2;
    r.abertura = QDate(2026, 3, 1);
    r.hora_abertura = QTime(8, 0);
    r.operador = 5;
    r.nome_operador = QStringLiteral("OPERADOR CINCO");
    r.data_impressao = QDate(2026, 3, 1);
    // The two forms, 80 + 200, make up the 280 total.
    r.formas = {{QStringLiteral("DINHEIRO"), 80}, {QStringLiteral("CREDIARIO"), 200}};
    r.valor_total = 280;
    const QString t = texto(qrresumoturno(loja_exemplo(), r));
    EXPECT_TRUE(sem_espacos(t).contains(QStringLiteral("RESUMODETERMINAL")));
    for (const char* esperado : {"Loja.:", "Cx.:", "Abertura.:", "01/03/2026", "Hora.:", "08:00:00", "Operador.:",
                                 "5 OPERADOR CINCO", "Data.:", "Detalhamento dos valores em caixa", "E-Mail", "Página:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // simplified() folds the padding between a form and its value into one space.
    EXPECT_EQ(linhas_com(t, QStringLiteral("DINHEIRO")).value(0).simplified(), QStringLiteral("DINHEIRO 80,00"));
    EXPECT_EQ(linhas_com(t, QStringLiteral("CREDIARIO")).value(0).simplified(), QStringLiteral("CREDIARIO 200,00"));
    EXPECT_EQ(linhas_com(t, QStringLiteral("Valor total R$")).value(0).simplified(), QStringLiteral("Valor total R$ 280,00"));
}

} // namespace
} // namespace kv::documents
