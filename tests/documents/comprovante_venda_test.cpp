// The sale receipt composed from a sale in memory: its lines as the printer
// receives them, with and without a profile.

#include "documents/comprovante_venda.h"

#include <gtest/gtest.h>

namespace kv::documents {
namespace {

// The printer profile's on and off sequences for expanded and compressed text, which the expected
// lines wrap around headings and items.
const QString E1 = QStringLiteral("\x1b!\x20");
const QString E0 = QString(QChar(27)) + u'!' + QChar(0);
const QString C1 = QString(QChar(15));
const QString C0 = QString(QChar(18));

// A 48-column printer with 64 columns in compressed mode, and every control sequence filled in.
PerfilImpressora termica()
{
    PerfilImpressora perfil;
    perfil.encontrado = true;
    perfil.largura = 48;
    perfil.largura_comprimido = 64;
    perfil.ativa_expandido = E1;
    perfil.desativa_expandido = E0;
    perfil.ativa_comprimido = C1;
    perfil.desativa_comprimido = C0;
    perfil.ativa_negrito = QStringLiteral("\x1b" "E\x01");
    perfil.desativa_negrito = QString(QChar(27)) + u'E' + QChar(0);
    return perfil;
}

ItemDocumento item(const char* ref, const char* descricao, double qtde, double valor, double desconto)
{
    ItemDocumento i;
    i.ref = QString::fromUtf8(ref);
    i.descricao = QString::fromUtf8(descricao);
    i.un = QStringLiteral("UN");
    i.qtde = qtde;
    i.valor = valor;
    i.desconto = desconto;
    return i;
}

// evento selects the payment's marker, as EveryPaymentActionKeepsTheColumns shows code by code.
PagamentoDocumento pagamento(const char* forma, int evento, double valor)
{
    PagamentoDocumento p;
    p.forma = QString::fromUtf8(forma);
    p.evento = evento;
    p.valor = valor;
    return p;
}

// A cash sale of 45,50 paid with 50,00.
VendaDocumento venda()
{
    // The items add up to 45,50: 3 × 10 less 10% is 27,00, plus 1 × 18,50.
    VendaDocumento v;
    v.numero = 1234;
    v.data = QDate(2026, 12, 14);
    v.hora = QTime(10, 30, 15);
    v.vendedor = 7;
    v.nome_vendedor = QStringLiteral("ANA SOUZA");
    v.cliente.codigo = 1;
    v.cliente.cadastrado = true;
    v.cliente.nome = QStringLiteral("CONSUMIDOR");
    v.itens = {item("CAM-01", "CAMISETA ALGODAO", 3, 10, 10), item("MEIA", "MEIA ESPORTIVA", 1, 18.5, 0)};
    v.produtos = 45.5;
    v.total = 45.5;
    v.pagamentos = {pagamento("DINHEIRO", 0, 50)};
    return v;
}

ContextoDocumento contexto()
{
    // Terminal name and issue date; the two empty members are the terms and the adjustments some
    // tests fill in.
    return {QStringLiteral("CAIXA01"), QDate(2026, 12, 14), {}, {}};
}

QStringList linhas(const QList<DocumentoTexto>& documentos)
{
    // value(0) gives an empty document, not a crash, when nothing was produced.
    return documentos.value(0).linhas;
}

TEST(ComprovanteVenda, ItemDiscountChangeAndTwoCopiesAsTheCounterPrintsThem)
{
    VendaDocumento v = venda();
    // 30 + 20 pays 50,00 against 45,50, so the change is 4,50. The card payment asks for an extra
    // copy, and two identical documents come out.
    v.pagamentos = {pagamento("DINHEIRO", 0, 30), pagamento("CARTAO DEBITO", 2, 20)};
    v.pagamentos[1].imprimeadicional = true;
    const PerfilImpressora perfil = termica();
    const QList<DocumentoTexto> documentos = comprovante_venda(v, contexto(), perfil);

    const QStringList esperado = {
        E1 + "  COMPROVANTE DE VENDA  " + E0,
        QString(48, u'='),
        "Terminal..:CAIXA01",
        "Nro.......:001234",
        "Emitido em:14/12/2026    Hora 10:30:15",
        "Vendedor..:7 - ANA SOUZA",
        "Cliente...:1 CONSUMIDOR",
        QString(48, u'='),
        C1 + "3,000   x CAMISETA ALGODAO                   UN" + C0,
        C1 + "         CAM-01 R$          10,00 -10,00% =          27,00" + C0,
        C1 + "1,000   x MEIA ESPORTIVA                     UN" + C0,
        C1 + "           MEIA R$        18,500 =        18,50" + C0,
        QString(48, u'-'),
        " Total           --->          45,50",
        QString(48, u'-'),
        "  F O R M A   D E   P A G A M E N T O  ",
        "=======================================",
        "DINHEIRO        *>PAGO<*           30,00",
        "CARTAO DEBITO  *>CARTAO<*          20,00",
        QString(48, u'-'),
        " Pagamentos -> R$          50,00",
        " Troco ------> R$           4,50",
    };
    ASSERT_EQ(documentos.size(), 2);
    EXPECT_EQ(documentos[0].linhas, esperado);
    EXPECT_TRUE(documentos[0].cabecalho);
    EXPECT_EQ(documentos[1].linhas, esperado);
}

// Without a profile the lines are plain text in 40 columns with no control characters.
TEST(ComprovanteVenda, WithoutProfilePlainTextInFortyColumns)
{
    VendaDocumento v = venda();
    v.cliente.endereco = QStringLiteral("AVENIDA MARECHAL FLORIANO PEIXOTO");
    v.cliente.numero = QStringLiteral("12345");
    v.cliente.complemento = QStringLiteral("SALA 1203");
    v.pagamentos << pagamento("CREDIARIO LOJA", 1, 100);
    v.pagamentos.last().venc = QDate(2027, 1, 14);
    // A default profile, the case described as having no printer profile.
    const QStringList impressas = linhas(comprovante_venda(v, contexto(), PerfilImpressora{}));
    for (const QString& linha : impressas) {
        EXPECT_LE(linha.size(), 40) << linha.toStdString();
        for (const QChar c : linha)
            EXPECT_GE(c.unicode(), 32) << linha.toStdString();
    }
    EXPECT_EQ(impressas[0], "COMPROVANTE DE VENDA");
    EXPECT_EQ(impressas[1], QString(40, u'='));
    // Fitted lines lose padding before they lose a digit.
    EXPECT_TRUE(impressas.contains("   CAM-01 R$    10,00 -10,00% =    27,00")) << impressas.join(u'\n').toStdString();
    EXPECT_TRUE(impressas.contains("CREDIARIO LOJA   14/01/2027       100,00")) << impressas.join(u'\n').toStdString();
    // The address, number and complement run together in one line; the complement does not appear
    // in it.
    EXPECT_TRUE(impressas.contains("AVENIDA MARECHAL FLORIANO PEIXOTO 12345 "));
}

TEST(ComprovanteVenda, AlternativeDescriptionReplacesTheDescriptionNotTheCode)
{
    VendaDocumento v = venda();
    v.itens = {item("CAM-01", "CAMISETA ALGODAO", 1, 10, 0)};
    v.itens[0].barra = QStringLiteral("7891234567895");
    v.itens[0].descricao_alternativa = QStringLiteral("CAMISETA AZUL TAM M");
    ContextoDocumento porBarra = contexto();
    // This setting prints the barcode in the code column in place of the reference.
    porBarra.ajustes.codigo_de_barra = true;
    const QStringList impressas = linhas(comprovante_venda(v, porBarra, termica()));
    // Index 8 is the first item line, after the eight heading lines.
    EXPECT_EQ(impressas[8], C1 + "1,000   x CAMISETA AZUL TAM M                UN" + C0);
    EXPECT_EQ(impressas[9], C1 + "  7891234567895 R$        10,000 =        10,00" + C0);
}

TEST(ComprovanteVenda, SaleTotalsLines)
{
    const struct {
        const char* caso;
        double desconto, encargos, frete, arredondamento, produtos, total;
        QStringList esperadas;
    } casos[] = {
        {"discount", 5, 0, 0, 0.25, 45.5, 40.25,
         {" Total           --->          45,50", " Desconto        --->           5,00",
          " Arredondamento  --->          0,250", " Valor liquido   --->          40,25"}},
        {"charges and freight", 0, 3.5, 7, 0, 45.5, 56,
         {" Total           --->          45,50", " Encargos        --->           3,50",
          " Frete           --->           7,00", " Valor liquido   --->          56,00"}},
        {"nothing added", 0, 0, 0, 0, 45.5, 45.5, {" Total           --->          45,50"}},
    };
    for (const auto& caso : casos) {
        VendaDocumento v = venda();
        v.desconto = caso.desconto;
        v.encargos = caso.encargos;
        v.vl_frete = caso.frete;
        v.arredondamento = caso.arredondamento;
        v.produtos = caso.produtos;
        v.total = caso.total;
        v.pagamentos.clear();
        const QStringList impressas = linhas(comprovante_venda(v, contexto(), termica()));
        // The Total line marks the start of the block, and the block must end with the dashed
        // line.
        const qsizetype inicio = impressas.indexOf(" Total           --->          45,50");
        EXPECT_EQ(impressas.mid(inicio, caso.esperadas.size() + 1), caso.esperadas + QStringList{QString(48, u'-')})
            << caso.caso;
    }
}

TEST(ComprovanteVenda, EveryPaymentActionKeepsTheColumns)
{
    const struct {
        int evento;
        const char* linha;
    } casos[] = {
        {0, "DINHEIRO        *>PAGO<*           12,00"},
        {1, "DINHEIRO         14/01/2027           12,00"},
        {3, "DINHEIRO       *>CARTAO<*          12,00"},
        {5, "DINHEIRO        *>VALE<*           12,00"},
        {6, "DINHEIRO        *>TROCA<*           12,00"},
        {7, "DINHEIRO        >CONVENIO<         12,00"},
        {8, "DINHEIRO       *>CARTAO<*          12,00"},
        {9, "DINHEIRO         *>PIX<*           12,00"},
        {99, "DINHEIRO       >DEVOLUCAO<         12,00"},
    };
    for (const auto& caso : casos) {
        PagamentoDocumento p = pagamento("DINHEIRO", caso.evento, 12);
        p.venc = QDate(2027, 1, 14);
        // Markers carry their own padding and differ in width, so with a fixed prefix and suffix
        // each line's total width differs. Event 1 shows the due date, and 3 and 8 share the card
        // marker.
        EXPECT_EQ(QStringLiteral("DINHEIRO       ") + marcador_pagamento(p) + QStringLiteral("         12,00"),
                  QString::fromUtf8(caso.linha))
            << caso.evento;
    }
    // An unknown event gets no marker at all.
    EXPECT_EQ(marcador_pagamento(pagamento("OUTRA", 42, 1)), QString());
}

TEST(ComprovanteVenda, TermsOfTheFormAndOfTheTerminalForTheCustomerToSign)
{
    VendaDocumento v = venda();
    v.cliente.codigo = 25;
    v.cliente.nome = QStringLiteral("MARIA DA SILVA");
    // Flagging the payment prints the store's commitment terms, which is why this test sets them
    // in the context.
    v.pagamentos[0].imprimetermo = true;
    ContextoDocumento c = contexto();
    c.termo_compromisso = {QStringLiteral("Comprometo-me a pagar as parcelas nas datas combinadas com a loja.")};
    c.ajustes.termos_cupom = {QStringLiteral("Trocas em ate 30 dias.")};
    const QStringList impressas = linhas(comprovante_venda(v, c, PerfilImpressora{}));
    // The commitment text wraps at 40 columns. Both the commitment terms and the terminal's own
    // terms end with a signature line followed by the customer's code and name.
    const QStringList fim = {
        "   ",
        "   ",
        "  T E R M O  D E   C O M P R O M I S S O",
        "   ",
        "Comprometo-me a pagar as parcelas nas",
        "datas combinadas com a loja.",
        "   ",
        "Ass.:___________________________________",
        "     25 MARIA DA SILVA",
        "Trocas em ate 30 dias.",
        "   ",
        "Ass.:___________________________________",
        "     25 MARIA DA SILVA",
    };
    EXPECT_EQ(impressas.mid(impressas.size() - fim.size()), fim);
}

} // namespace
} // namespace kv::documents
