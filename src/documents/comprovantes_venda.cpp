/*
 * Builds the A4 sale receipts as page documents. Each function names the document after the sale
 * number, puts the shop block above the sale block in the page header, fills the detail with item
 * or composition lines and ends with a summary of payment boxes and totals. Some of them also add
 * a counterfoil as the footer. cabecalho_loja_venda is the shared step that joins the two header
 * blocks and, when it gets a fixed height, drops any sale text that would pass that height. These
 * functions only assemble bands; drawing and paging happen later, when the document is put on a
 * device.
 */
#include "documents/comprovantes_venda.h"

#include "documents/blocos_pagina.h"
#include "documents/listas_venda.h"
#include "documents/textos_impressos.h"

namespace kv::documents {
namespace {

// A sale counts as having a delivery only when its delivery address has something besides
// whitespace. This test decides both the delivery rows and which fixed header height is used.
bool tem_entrega(const CabecalhoVenda& venda) { return !venda.enderecoentrega.trimmed().isEmpty(); }

ValoresTotais totais(const VendaImpressa& v, double total)
{
    // The total is passed in rather than read here, so the composition receipt can total with
    // vl_total_geral while the other receipts use total.
    return {v.produtos, v.servicos, v.despesas, v.vl_descontos_geral(), v.encargos, total, v.vl_frete};
}

// The two payment columns become two summary boxes, left first and then right.
std::vector<QStringList> caixas(const ColunasPagamento& colunas) { return {colunas.esquerda, colunas.direita}; }

void detalhe_itens(DocumentoPagina& d, const VendaImpressa& venda, bool letra_maior)
{
    // The larger letter changes both the column titles and every item row, so both calls must get
    // the same flag or the columns will not line up.
    d.titulo = titulos_itens(letra_maior);
    for (const LinhaItem& linha : lista_itens(venda))
        d.detalhe.push_back(linha_item(linha, letra_maior));
}

} // namespace

Banda cabecalho_loja_venda(const Banda& loja, const Banda& venda, double altura)
{
    Banda b = loja;
    Banda cortada = venda;
    // With a fixed height, the sale block keeps only what fits below the shop block, with 0.01 mm
    // of slack for rounding. For example, a height of 71.97 mm and a 30 mm shop block leave 41.97
    // mm, so any sale text whose bottom passes 41.98 mm is removed. When the height is zero or
    // less, nothing is cut and the band height is the two heights added.
    if (altura > 0) {
        const double limite = altura - loja.altura;
        std::erase_if(cortada.textos, [&](const TextoPosicionado& t) { return t.area.bottom() > limite + 0.01; });
    }
    // The sale band is placed at an offset equal to the shop band's height, so its texts sit
    // directly under the shop block.
    b.incluir(cortada, loja.altura);
    b.altura = altura > 0 ? altura : loja.altura + venda.altura;
    return b;
}

DocumentoPagina comprovante_padrao(const LojaImpressa& loja, const VendaImpressa& venda)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Comprovante ") + QString::number(venda.numero);
    // The standard receipt passes empty options and no height, so the header grows with the whole
    // sale block and nothing is cut off.
    d.cabecalho = cabecalho_loja_venda(bloco_loja(loja), bloco_venda(venda, {}));
    detalhe_itens(d, venda, false);
    d.resumo = resumo_pagamentos_totais(caixas(colunas_pagamento(venda.pagamentos, 15, 4, false)),
                                        linhas_totais(totais(venda, venda.total)));
    return d;
}

DocumentoPagina comprovante_canhoto(const LojaImpressa& loja, const VendaImpressa& venda, bool letra_maior)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Comprovante ") + QString::number(venda.numero);
    if (letra_maior)
        d.margens = QMarginsF(5, 5, 5, 5);
    // The fixed header leaves the delivery rows out of a sale without a
    // delivery address.
    const bool entrega = tem_entrega(venda);
    OpcoesVenda opcoes;
    opcoes.documentos_cliente = true;
    opcoes.letra_maior = letra_maior;
    opcoes.entrega = entrega;
    // Heights are in report pixels: taller with the larger letter and taller again with delivery
    // rows. For example, 272 pixels become 272 × 25.4 / 96 ≈ 71.97 mm.
    const int pixels = letra_maior ? (entrega ? 358 : 300) : (entrega ? 334 : 272);
    d.cabecalho = cabecalho_loja_venda(bloco_loja(loja), bloco_venda(venda, opcoes), pixels_relatorio(pixels));
    detalhe_itens(d, venda, letra_maior);
    d.resumo = resumo_pagamentos_totais(caixas(colunas_pagamento(venda.pagamentos, 20, 5, true)),
                                        linhas_totais(totais(venda, venda.total)));
    // The counterfoil goes in the footer, which the page drawer pins to the bottom of every page.
    d.rodape = canhoto(loja, venda);
    return d;
}

DocumentoPagina comprovante_simplificado(const LojaImpressa& loja, const VendaImpressa& venda)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Comprovante ") + QString::number(venda.numero);
    const Fonte fonte = arial(10);
    Banda cabecalho;
    // y moves down the header in millimetres. Each campos call returns the height it used, so the
    // next row starts below it.
    double y = 0;
    cabecalho.texto(0, y, kLarguraA4, loja.fantasia, arial(15, true));
    y += altura_linha(arial(15, true)) + 1;
    y += cabecalho.campos(0, y,
                          {Campo{QStringLiteral("Pedido Nro.:"), QString::number(venda.numero), 24, 30, false, true},
                           Campo{QStringLiteral("Data:"), data_impressa(venda.data), 11, 25},
                           Campo{QStringLiteral("Hora:"), hora_impressa(venda.hora), 11, 25}},
                          fonte);
    y += cabecalho.campos(0, y,
                          {Campo{QStringLiteral("Cliente.:"), (QString::number(venda.codigo) + u' ' + venda.nome_cliente).trimmed(),
                                 18, 100},
                           Campo{QStringLiteral("Vendedor.:"),
                                 (QString::number(venda.vendedor) + u' ' + venda.nomevendedor).trimmed(), 21, 51}},
                          fonte);
    // The rule sits half a millimetre below the last row, and the band ends 2 mm below that row,
    // so the rule stays inside the band.
    cabecalho.linha_horizontal(0, y + 0.5, kLarguraA4);
    cabecalho.altura = y + 2;
    d.cabecalho = cabecalho;
    detalhe_de_linhas(d, lista_simplificada(venda), courier(7));
    Banda resumo;
    y = 1;
    // These are five fixed rows. Each has a bold legend right-aligned in the 130–166 mm span and
    // its amount right-aligned in 166–190 mm. The net value printed is venda.total.
    const std::pair<const char*, double> linhas[] = {
        {"Valor bruto R$", venda.produtos}, {"Frete R$", venda.vl_frete},
        {"Desconto R$", venda.vl_descontos_geral()}, {"Serviços R$", venda.servicos},
        {"Valor líquido R$", venda.total},
    };
    for (const auto& [legenda, valor] : linhas) {
        resumo.texto(130, y, 36, QString::fromUtf8(legenda), arial(9, true), Qt::AlignRight);
        resumo.texto(166, y, 24, dinheiro(valor), arial(9), Qt::AlignRight);
        y += altura_linha(arial(9));
    }
    resumo.altura = y + 1;
    d.resumo = resumo;
    return d;
}

DocumentoPagina comprovante_montado(const LojaImpressa& loja, const VendaImpressa& venda, const QStringList& composicao)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Comprovante ") + QString::number(venda.numero);
    OpcoesVenda opcoes;
    opcoes.entrega = tem_entrega(venda);
    d.cabecalho = cabecalho_loja_venda(bloco_loja(loja), bloco_venda(venda, opcoes),
                                       pixels_relatorio(opcoes.entrega ? 334 : 272));
    detalhe_de_linhas(d, composicao, courier(7));
    // Totals here use vl_total_geral instead of total, and linhas_totais gets false, unlike the
    // other receipts.
    d.resumo = resumo_pagamentos_totais(caixas(colunas_pagamento(venda.pagamentos, 15, 4, false)),
                                        linhas_totais(totais(venda, venda.vl_total_geral()), false));
    d.rodape = canhoto(loja, venda, false);
    return d;
}

} // namespace kv::documents
