/*
 * Builds the delivery-side A4 documents of a sale: the delivery guide, the return receipt and the
 * shopping voucher. The guide and the receipt share titulo_documento, which stacks the shop block,
 * a spaced title and the sale block into the document's title, so these print only on the first
 * page. The voucher instead puts the shop block in the page header and gives each voucher its own
 * detail band. A single band never breaks across pages, so each voucher stays whole.
 */
#include "documents/documentos_entrega.h"

#include "documents/blocos_pagina.h"
#include "documents/textos_impressos.h"

#include "core/valor_extenso.h"

namespace kv::documents {
namespace {

// S with "Fone(s)", the document's title, and H without row 3, the delivery
// rows or any hiding.
Banda titulo_documento(const LojaImpressa& loja, const CabecalhoVenda& venda, const QString& titulo)
{
    Banda b = bloco_loja(loja, loja_com_fones());
    // The title starts directly below the shop block's height.
    double y = b.altura;
    b.texto(0, y, kLarguraA4, titulo, arial(18, true), Qt::AlignHCenter);
    y += altura_linha(arial(18, true)) + 1;
    OpcoesVenda opcoes;
    // Delivery rows are turned off and identifiers shown explicitly, whatever OpcoesVenda's
    // defaults are.
    opcoes.entrega = false;
    opcoes.ocultar_identificadores = false;
    const Banda h = bloco_venda(venda, opcoes);
    // The sale block is offset by y, and the band's height covers both the shop and sale blocks.
    b.incluir(h, y);
    b.altura = y + h.altura;
    return b;
}

// The seven widths add up to 25 + 65 + 8 + 30 + 18 + 24 + 20 = 190 mm.
const std::vector<Coluna> kColunasGuia = {
    {QStringLiteral("Referência"), 25, Qt::AlignLeft},  {QStringLiteral("Descrição do Produto"), 65, Qt::AlignLeft},
    {QStringLiteral("UN"), 8, Qt::AlignLeft},           {QStringLiteral("Marca / Fabricante"), 30, Qt::AlignLeft},
    {QStringLiteral("Qtde"), 18, Qt::AlignRight},       {QStringLiteral("Dt.Entrega"), 24, Qt::AlignRight},
    {QStringLiteral("Hr.Entrega"), 20, Qt::AlignRight},
};

} // namespace

DocumentoPagina guia_entrega(const LojaImpressa& loja, const VendaImpressa& venda)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Guia de entrega ") + QString::number(venda.numero);
    d.titulo = titulo_documento(loja, venda, QStringLiteral("G U I A   P A R A   E N T R E G A"));
    d.titulo.acrescentar(titulos_colunas(kColunasGuia));
    // There is one row per scheduled delivery. A sale with none prints only the title and column
    // titles.
    for (const EntregaProgramada& e : venda.entregas)
        d.detalhe.push_back(linha_colunas(kColunasGuia,
                                          {e.ref, e.descricao, e.un, e.marca, quantidade(e.qtde),
                                           data_impressa(e.data_para_entregar), hora_impressa(e.hora_para_entrega)},
                                          arial(8)));
    // The delivery place only when the sale has one: the band is 108 report
    // pixels high then, and not printed otherwise.
    if (!venda.enderecoentrega.trimmed().isEmpty()) {
        // The band has a fixed height of 108 × 25.4 / 96 = 28.575 mm, and its fields are laid out
        // inside that height.
        Banda local(108 * 25.4 / 96.0);
        const Fonte f = arial(10);
        double y = 2;
        local.texto(0, y, kLarguraA4, QStringLiteral("LOCAL DE ENTREGA"), arial(12, true));
        y += altura_linha(arial(12, true)) + 1;
        y += local.campos(0, y, {Campo{QStringLiteral("Endereço:"), venda.enderecoentrega, 20, 170}}, f);
        y += local.campos(0, y, {Campo{QStringLiteral("Cidade:"), venda.cidadeentrega, 16, 80},
                                 Campo{QStringLiteral("Bairro:"), venda.bairroentrega, 16, 78}},
                          f);
        // The height returned by the last campos call is ignored, because the band's height is
        // already fixed.
        local.campos(0, y, {Campo{QStringLiteral("Obs.:"), venda.obsentrega, 12, 178}}, f);
        // The frame runs from 1 mm below the top to 1 mm above the bottom, so it is 26.575 mm
        // tall.
        local.molduras.push_back(QRectF(0, 1, kLarguraA4, local.altura - 2));
        // Without a delivery address, d.resumo stays default-constructed.
        d.resumo = local;
    }
    return d;
}

DocumentoPagina recibo_devolucao(const LojaImpressa& loja, const VendaImpressa& venda, const QStringList& devolucoes)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Recibo de devolução ") + QString::number(venda.numero);
    d.titulo = titulo_documento(loja, venda, QStringLiteral("R E C I B O   D E    D E V O L U Ç Ã O"));
    // These titles carry no alignment. Their widths add up to 27 + 70 + 27 + 16 + 28 + 22 = 190
    // mm.
    d.titulo.acrescentar(titulos_colunas({{QStringLiteral("Referência"), 27},
                                          {QStringLiteral("Descrição do Produto"), 70},
                                          {QStringLiteral("Marca / Fabricante"), 27},
                                          {QStringLiteral("Qtde"), 16},
                                          {QStringLiteral("Valor R$"), 28},
                                          {QStringLiteral("Total R$"), 22}}));
    // The return lines arrive already formatted as text, one detail line each, in the given order.
    detalhe_de_linhas(d, devolucoes, arial(8));
    return d;
}

DocumentoPagina vale_compras_grafico(const LojaImpressa& loja, const VendaImpressa& venda, const QDate& hoje)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Vale compras ") + QString::number(venda.numero);
    d.cabecalho = bloco_loja(loja, loja_com_fones());
    const Fonte fonte = arial(11);
    // A sale with no vouchers gives a document with only the page header.
    for (const ValeEmitido& vale : venda.vales) {
        Banda b;
        double y = 2;
        b.texto(0, y, kLarguraA4, QStringLiteral("VALE COMPRAS"), arial(18, true), Qt::AlignHCenter);
        y += altura_linha(arial(18, true)) + 2;
        // Address pieces are joined with spaces and trimmed, and empty lines are dropped, so a
        // missing neighbourhood leaves no blank line.
        QStringList cliente{(QString::number(venda.codigo) + u' ' + venda.nome_cliente).trimmed()};
        const QString endereco = (venda.endereco + u' ' + venda.nro + u' ' + venda.complemento).trimmed();
        const QString cidade = (venda.cidade + u' ' + venda.uf + u' ' + venda.cep).trimmed();
        for (const QString& linha : {endereco, venda.bairro.trimmed(), cidade})
            if (!linha.isEmpty())
                cliente << linha;
        // The CPF/CNPJ and RG lines are tested on the trimmed value but printed as stored.
        if (!venda.cnpj.trimmed().isEmpty())
            cliente << QStringLiteral("CPF/CNPJ:") + venda.cnpj;
        if (!venda.ie.trimmed().isEmpty())
            cliente << QStringLiteral("RG/Insc.Estadual:") + venda.ie;
        // linhas_de_texto returns the position after its last line; a 2 mm gap follows.
        y = linhas_de_texto(b, 0, y, kLarguraA4, cliente, fonte) + 2;
        y += b.campos(0, y, {Campo{QStringLiteral("Data.....:"), data_impressa(hoje), 24, 40}}, fonte);
        y += b.campos(0, y, {Campo{QStringLiteral("Vale Nro.:"), vale.documento, 24, 80, false, true}}, fonte);
        y += b.campos(0, y, {Campo{QStringLiteral("Valor R$.:"), dinheiro(vale.valor), 24, 40, false, true}}, fonte);
        y += b.campos(0, y, {Campo{QStringLiteral("("), core::valor_por_extenso(vale.valor) + u')', 3, 180}}, fonte);
        // The barcode is drawn from the first 12 characters of the voucher number, in a 60 × 22 mm
        // box 2 mm below the last field.
        b.barras.push_back({QRectF(0, y + 2, 60, 22), vale.documento.left(12)});
        // The band ends 28 mm below the last field (2 mm gap, 22 mm barcode, 4 mm spare), with a
        // separator rule 1 mm above its end.
        b.altura = y + 28;
        b.linha_horizontal(0, b.altura - 1, kLarguraA4);
        d.detalhe.push_back(b);
    }
    return d;
}

} // namespace kv::documents
