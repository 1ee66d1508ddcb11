/*
 * Builds the page layouts of a pre-sale and of the first model of pre-sales and quotes from a
 * PreVendaImpressa. Both functions assemble a DocumentoPagina the same way: a header from the shop
 * and sale blocks, a title row and one detail row per item over a fixed column table. The summary
 * comes from resumo_pre. The first model also varies the number legend, the logo, the header
 * height and the bar code by TipoPreVenda. It then appends an observation box below the summary.
 */
#include "documents/documentos_pre_venda.h"

#include "documents/blocos_pagina.h"
#include "documents/comprovantes_venda.h"
#include "documents/listas_venda.h"
#include "documents/textos_impressos.h"

namespace kv::documents {
namespace {

// Column widths add up to 190 here and in kColunasPrimeiroModelo, so both layouts fill the same
// width. Each detail row passes its values in this table's order.
const std::vector<Coluna> kColunasPre2 = {
    {QStringLiteral("Cd.Similar"), 20, Qt::AlignLeft}, {QStringLiteral("Referência"), 24, Qt::AlignLeft}, {QStringLiteral("Descrição do Produto"), 66, Qt::AlignLeft},
    {QStringLiteral("UN"), 8, Qt::AlignLeft},          {QStringLiteral("Qtde"), 17, Qt::AlignRight},      {QStringLiteral("Preço"), 18, Qt::AlignRight},
    {QStringLiteral("Desc. %"), 15, Qt::AlignRight},   {QStringLiteral("Total"), 22, Qt::AlignRight},
};

// Swaps the similar-code column for a brand column and narrows the description from 66 to 60 to
// keep the same total.
const std::vector<Coluna> kColunasPrimeiroModelo = {
    {QStringLiteral("Referência"), 24, Qt::AlignLeft}, {QStringLiteral("Descrição do Produto"), 60, Qt::AlignLeft},
    {QStringLiteral("UN"), 8, Qt::AlignLeft},          {QStringLiteral("Marca/Fabricante"), 26, Qt::AlignLeft},
    {QStringLiteral("Qtde"), 17, Qt::AlignRight},      {QStringLiteral("Preço"), 18, Qt::AlignRight},
    {QStringLiteral("Desc. %"), 15, Qt::AlignRight},   {QStringLiteral("Total"), 22, Qt::AlignRight},
};

// One box for every payment line, the bar code under it, the totals right.
Banda resumo_pre(const PreVendaImpressa& pre, bool ocultar, bool barras)
{
    // Only the left part of the returned payment columns is used in the summary.
    const ColunasPagamento pagamentos =
        colunas_pagamento(pre.pagamentos, 20, static_cast<int>(pre.pagamentos.size()), false);
    // The last total is left empty for pre-sales.
    const ValoresTotais valores{pre.vlbruto, pre.servicos, pre.despesas, pre.vl_descontos_geral, pre.encargos,
                                pre.vl_liquido_geral, std::nullopt};
    // The bar code carries `identificador` only when asked for; otherwise no code is drawn.
    return resumo_pagamentos_totais({pagamentos.esquerda}, linhas_totais(valores, ocultar),
                                    barras ? std::optional<QString>(pre.identificador) : std::nullopt);
}

// An address of only blanks counts as no delivery.
bool com_entrega(const PreVendaImpressa& pre) { return !pre.enderecoentrega.trimmed().isEmpty(); }

} // namespace

DocumentoPagina pre_venda(const LojaImpressa& loja, const PreVendaImpressa& pre, bool codigo_barras)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Pre venda ") + QString::number(pre.numero);
    OpcoesVenda opcoes;
    opcoes.legenda_numero = QStringLiteral("Pré Venda Nro:");
    opcoes.sufixo_numero = pre.identificacao;
    opcoes.ocultar_identificadores = false;
    // The delivery flag also picks the taller header: 334 pixels with a delivery address, 272
    // without.
    opcoes.entrega = com_entrega(pre);
    d.cabecalho = cabecalho_loja_venda(bloco_loja(loja), bloco_venda(pre, opcoes),
                                       pixels_relatorio(opcoes.entrega ? 334 : 272));
    d.titulo = titulos_colunas(kColunasPre2);
    for (const ItemPreVenda& i : pre.itens)
        d.detalhe.push_back(linha_colunas(kColunasPre2, {i.similar, i.ref, i.descricao, i.un, quantidade(i.qtde),
                                                 dinheiro(i.valor), dinheiro(i.percentual_desconto_geral),
                                                 dinheiro(i.valor_total_liquido_geral)},
                                                         arial(7)));
    // Totals are not hidden in this model, unlike the first model, which passes true.
    d.resumo = resumo_pre(pre, false, codigo_barras);
    return d;
}

DocumentoPagina pre_venda_primeiro_modelo(const LojaImpressa& loja, const PreVendaImpressa& pre, TipoPreVenda tipo,
                                          bool codigo_barras)
{
    DocumentoPagina d;
    const bool orcamento = tipo == TipoPreVenda::Orcamento;
    d.nome = (orcamento ? QStringLiteral("Orcamento ") : QStringLiteral("Pre venda ")) + QString::number(pre.numero);
    OpcoesVenda opcoes;
    // Three legends by type: the printed pre-sale, its PDF, and otherwise the quote.
    opcoes.legenda_numero = tipo == TipoPreVenda::PreVenda        ? QStringLiteral("Pré Venda Nro:")
                            : tipo == TipoPreVenda::PreVendaEmPdf ? QStringLiteral("PRÉ-VENDA Nr.:")
                                                                  : QStringLiteral("ORCAMENTO Nr.:");
    opcoes.sufixo_numero = QStringLiteral("Id: ") + pre.identificacao;
    opcoes.entrega = false;
    // The logo is cleared on a copy, so the caller's `loja` keeps it for other documents.
    LojaImpressa cabeca = loja;
    if (tipo == TipoPreVenda::PreVendaEmPdf)
        cabeca.logo = QImage();
    // A quote always gets 334. A PDF always gets 272. A printed pre-sale gets 334 only when it has
    // a delivery address. The delivery block itself is off (`entrega` is false), so only the
    // height changes.
    const int pixels = orcamento ? 334 : (tipo == TipoPreVenda::PreVendaEmPdf || !com_entrega(pre)) ? 272 : 334;
    d.cabecalho = cabecalho_loja_venda(bloco_loja(cabeca), bloco_venda(pre, opcoes), pixels_relatorio(pixels));
    d.titulo = titulos_colunas(kColunasPrimeiroModelo);
    for (const ItemPreVenda& i : pre.itens)
        d.detalhe.push_back(linha_colunas(kColunasPrimeiroModelo,
                                          {i.ref, i.descricao, i.un, i.marca, quantidade(i.qtde), dinheiro(i.valor),
                                           dinheiro(i.percentual_desconto_geral), dinheiro(i.valor_total_liquido_geral)},
                                          arial(7)));
    // Totals hidden; a quote never gets the bar code even when codigo_barras is set.
    Banda resumo = resumo_pre(pre, true, codigo_barras && !orcamento);
    // The observation box keeps its height; a quote shows its observation.
    const Fonte f = arial(10);
    // Three lines of Arial 10 plus one, e.g. for a line height of 12 the box is 37 high.
    const double altura_obs = 3 * altura_linha(f) + 1;
    const double y = resumo.altura;
    // A pre-sale passes an empty list, so its box is drawn with the same height but no text. Blank
    // lines of a quote's observation are dropped.
    const QStringList obs = orcamento ? pre.obs.split(u'\n', Qt::SkipEmptyParts) : QStringList();
    resumo.caixa_de_linhas(QRectF(0, y, kLarguraA4, altura_obs), obs, f);
    // Grows the summary by the box and one more unit of spacing below it.
    resumo.altura = y + altura_obs + 1;
    d.resumo = resumo;
    return d;
}

} // namespace kv::documents
