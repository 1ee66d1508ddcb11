/*
 * Lays out the shift summary as an A4 page document in three parts. A header band holds the store
 * block, the title, the store, cash, opening and operator fields, and the section caption. The
 * body has one Courier line per payment form, and a summary band holds the bold total. The y
 * cursor adds each row's height, so every row starts below the one before it, and the header
 * band's height is taken from y at the end.
 */
#include "documents/resumo_turno_grafico.h"

#include "documents/blocos_pagina.h"
#include "documents/textos_impressos.h"

namespace kv::documents {

DocumentoPagina qrresumoturno(const LojaImpressa& loja, const ResumoTurnoImpresso& r)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Resumo de terminal");
    Banda c = bloco_loja(loja);
    double y = 30;
    c.texto(0, y, kLarguraA4, QStringLiteral("R E S U M O   D E   T E R M I N A L"), arial(16, true), Qt::AlignHCenter);
    y += altura_linha(arial(16, true)) + 1;
    const Fonte f = arial(10);
    // campos returns the height of the row it drew, and y moves down by that much.
    y += c.campos(0, y, {Campo{QStringLiteral("Loja.:"), QString::number(r.loja), 12, 20},
                         Campo{QStringLiteral("Cx.:"), QString::number(r.caixa), 9, 20},
                         Campo{QStringLiteral("Abertura.:"), data_impressa(r.abertura), 20, 25},
                         Campo{QStringLiteral("Hora.:"), hora_impressa(r.hora_abertura), 13, 20},
                         Campo{QStringLiteral("Data.:"), data_impressa(r.data_impressao), 13, 25}},
                  f);
    y += c.campos(0, y, {Campo{QStringLiteral("Operador.:"), QString::number(r.operador) + u' ' + r.nome_operador, 20, 150}},
                  f);
    y += 1;
    c.texto(0, y, kLarguraA4, QStringLiteral("Detalhamento dos valores em caixa"), arial(11, true));
    y += altura_linha(arial(11, true));
    c.linha_horizontal(0, y + 0.5, kLarguraA4);
    // Two units past the caption, so the horizontal rule at y + 0.5 lies inside the band.
    c.altura = y + 2;
    d.cabecalho = c;
    QStringList corpo;
    // The form name is cut or padded to 20 columns and followed by the aligned value; the total
    // line below uses the same 20 + 1 layout.
    for (const auto& forma : r.formas)
        corpo << esquerda(forma.forma, 20) + u' ' + dinheiro_alinhado(forma.valor);
    detalhe_de_linhas(d, corpo, courier(10));
    Banda resumo;
    resumo.linha_horizontal(0, 0.5, 76);
    // In the body's type, so the total stands under the forms' values.
    Fonte negrito = courier(10);
    negrito.negrito = true;
    resumo.texto(0, 1.5, kLarguraA4, esquerda(QStringLiteral("Valor total R$"), 20) + u' ' + dinheiro_alinhado(r.valor_total),
                 negrito);
    // The height is the 1.5 offset, plus one bold line, plus 1 unit below it.
    resumo.altura = 1.5 + altura_linha(negrito) + 1;
    d.resumo = resumo;
    return d;
}

} // namespace kv::documents
