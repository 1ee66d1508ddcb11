/*
 * Builds three customer-account page documents: the agreement receipt, the relation by identifier
 * and the debtors list. Each row goes through linha_colunas into its own detail band, and each
 * summary is a set of legend-and-amount rows from linhas_resumo. The receipt puts the shop, fields
 * and column titles in its title band, so they print once. The two lists put shop, title and
 * column titles in the page header, so they repeat on every page, and they use the margins of
 * papel_listagem, which are wider on the right.
 */
#include "documents/documentos_conta.h"

#include "documents/blocos_pagina.h"
#include "documents/textos_impressos.h"

#include "core/valor_extenso.h"

namespace kv::documents {
namespace {

Banda linhas_resumo(const std::vector<std::pair<QString, double>>& linhas)
{
    Banda b;
    double y = 1.5;
    b.linha_horizontal(0, 0.5, kLarguraA4);
    for (const auto& [legenda, valor] : linhas) {
        b.texto(90, y, 70, legenda, arial(10, true), Qt::AlignRight);
        b.texto(160, y, 30, dinheiro(valor), arial(10), Qt::AlignRight);
        y += altura_linha(arial(10));
    }
    b.altura = y + 1;
    return b;
}

// The shop and the list's title, on every page.
Banda cabecalho_listagem(const LojaImpressa& loja, const VarianteLoja& variante, const QString& titulo)
{
    Banda c = bloco_loja(loja, variante);
    // The shop block's height is forced to 30 mm whatever it contains, so every list's title
    // starts at 30 mm. The band then grows by one title line.
    c.altura = 30;
    c.texto(0, c.altura, 120, titulo, arial(14, true));
    c.altura += altura_linha(arial(14, true));
    return c;
}

// US Letter-like paper of the account lists, wider on the right.
void papel_listagem(DocumentoPagina& d, const QPageSize& papel)
{
    d.papel = papel;
    d.margens = QMarginsF(10, 10, 15, 10);
}

} // namespace

DocumentoPagina recibo_convenio(const LojaImpressa& loja, const ReciboConvenio& r)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Recibo ") + QString::number(r.codigo_cliente);
    Banda t = bloco_loja(loja, loja_com_fones());
    // The receipt's title also starts 30 mm from the top of the shop block, independent of that
    // block's own height.
    double y = 30;
    t.texto(0, y, kLarguraA4, QStringLiteral("R E C I B O"), arial(18, true), Qt::AlignHCenter);
    y += altura_linha(arial(18, true)) + 2;
    const Fonte f = arial(11);
    y += t.campos(0, y, {Campo{QStringLiteral("Emitido em :"), data_impressa(r.emitido_em.date()), 26, 30},
                         Campo{QStringLiteral("Hora :"), hora_impressa(r.emitido_em.time()), 14, 30}},
                  f);
    y += t.campos(0, y, {Campo{QStringLiteral("Cliente :"), QString::number(r.codigo_cliente) + u' ' + r.nome_cliente, 26, 164}},
                  f);
    // The amount field comes first; on the line below, the same amount is written out in words
    // inside parentheses.
    y += t.campos(0, y, {Campo{QStringLiteral("Valor de R$"), dinheiro(r.valor), 26, 40, false, true}}, f);
    t.texto(0, y, kLarguraA4, u'(' + core::valor_por_extenso(r.valor) + u')', f);
    y += altura_linha(f);
    // quitacao selects the settlement sentence; otherwise the partial-payment sentence is printed.
    t.texto(0, y, kLarguraA4,
            r.quitacao ? QStringLiteral("Valor recebido para qyutacao de débitos.")
                       : QStringLiteral("Valor recebido em abatimento de débitos."),
            f);
    y += altura_linha(f);
    y += t.campos(0, y, {Campo{QStringLiteral("Obs.:"), r.obs, 12, 178}}, f) + 2;
    const std::vector<Coluna> colunas{{QStringLiteral("Forma de pagamento"), 80, Qt::AlignLeft},
                                      {QStringLiteral("Valor R$"), 30, Qt::AlignRight}};
    // The height is set to y before the column titles are appended, so the titles follow the
    // fields.
    t.altura = y;
    t.acrescentar(titulos_colunas(colunas, arial(9, true)));
    d.titulo = t;
    // There is one row per payment form. With no forms, only the titles and the summary are
    // printed.
    for (const FormaValor& p : r.pagamentos)
        d.detalhe.push_back(linha_colunas(colunas, {p.forma, dinheiro(p.valor)}, arial(10)));
    Banda resumo = linhas_resumo({{QStringLiteral("Troco R$"), r.troco}});
    // The signature line sits 14 mm below the change row, with its caption 1 mm under the line.
    // The band ends 6 mm below the line.
    const double ass = resumo.altura + 14;
    resumo.linha_horizontal(40, ass, 110);
    resumo.texto(40, ass + 1, 110, QStringLiteral("Identificador  - Rúbrica, carimbo e/ou assinatura."), arial(9),
                 Qt::AlignHCenter);
    resumo.altura = ass + 6;
    d.resumo = resumo;
    return d;
}

DocumentoPagina relacao_identificador(const LojaImpressa& loja, const RelacaoPorIdentificador& r)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Listagem de Convenio");
    // The page is a custom 215.9 × 279 mm. ExactMatch makes Qt keep this exact size instead of
    // matching it to a standard paper.
    papel_listagem(d, QPageSize(QSizeF(215.9, 279), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    VarianteLoja variante;
    variante.legenda_fone = QStringLiteral("Fone(s)");
    variante.pagina_web = true;
    Banda c = cabecalho_listagem(loja, variante, QStringLiteral("Listagem de Convênio"));
    // The emission date goes on the title's own row at 130 mm: one title line height is stepped
    // back from the band's current height.
    c.campos(130, c.altura - altura_linha(arial(14, true)),
             {Campo{QStringLiteral("Emitodo em"), data_impressa(r.emitido_em), 22, 30}}, arial(10));
    double y = c.altura;
    c.texto(0, y, kLarguraA4,
            QStringLiteral("Do período de ") + data_impressa(r.inicio) + QStringLiteral(" a ") + data_impressa(r.fim),
            arial(10));
    y += altura_linha(arial(10));
    c.texto(0, y, kLarguraA4,
            QStringLiteral("Cliente: ") + QString::number(r.codigo_cliente) + QStringLiteral(" - ") + r.nome_cliente,
            arial(10));
    c.altura = y + altura_linha(arial(10)) + 1;
    // The four widths add up to 85 + 3 × 35 = 190 mm.
    const std::vector<Coluna> colunas{{QStringLiteral("Conveniado - Identificador"), 85, Qt::AlignLeft},
                                      {QStringLiteral("Débitos R$"), 35, Qt::AlignRight},
                                      {QStringLiteral("Créditos R$"), 35, Qt::AlignRight},
                                      {QStringLiteral("Total R$"), 35, Qt::AlignRight}};
    c.acrescentar(titulos_colunas(colunas, arial(9, true)));
    d.cabecalho = c;
    for (const LinhaConveniado& l : r.linhas)
        d.detalhe.push_back(
            linha_colunas(colunas, {l.idconvenio, dinheiro(l.debito), dinheiro(l.credito), dinheiro(l.total)}, arial(9)));
    d.resumo = linhas_resumo({{QStringLiteral("Total R$"), r.total}});
    return d;
}

DocumentoPagina lista_devedores(const LojaImpressa& loja, const ListaDevedores& l)
{
    DocumentoPagina d;
    d.nome = QStringLiteral("Listagem dos clientes devedores");
    // The debtors list uses standard Letter paper with the list margins.
    papel_listagem(d, QPageSize(QPageSize::Letter));
    VarianteLoja variante;
    variante.legenda_fone = QStringLiteral("Fone(s)");
    // The shop block leaves out the email and labels the phones "Fone(s)".
    variante.email = false;
    Banda c = cabecalho_listagem(loja, variante, QStringLiteral("Listagem dos clientes devedores"));
    // The seven widths add up to 58 + 6 × 22 = 190 mm.
    const std::vector<Coluna> colunas{
        {QStringLiteral("Cliente"), 58, Qt::AlignLeft},     {QStringLiteral("Debitos R$"), 22, Qt::AlignRight},
        {QStringLiteral("Créditos"), 22, Qt::AlignRight},   {QStringLiteral("Desconto R$"), 22, Qt::AlignRight},
        {QStringLiteral("Líquido R$"), 22, Qt::AlignRight}, {QStringLiteral("Limite R$"), 22, Qt::AlignRight},
        {QStringLiteral("Saldo R$"), 22, Qt::AlignRight},
    };
    c.acrescentar(titulos_colunas(colunas, arial(8, true)));
    d.cabecalho = c;
    for (const ClienteDevedor& cli : l.clientes)
        d.detalhe.push_back(linha_colunas(
            colunas,
            {QString::number(cli.codigo) + u' ' + cli.nome, dinheiro(cli.debito), dinheiro(cli.credito),
             dinheiro(cli.desconto), dinheiro(cli.liquido), dinheiro(cli.limite), dinheiro(cli.saldo_limite)},
            arial(8)));
    // All three totals are printed as the debtors window passed them; none are summed from the
    // client rows.
    d.resumo = linhas_resumo({{QStringLiteral("Total R$"), l.total},
                              {QStringLiteral("Limite para venda a prazo R$"), l.limite},
                              {QStringLiteral("Saldo para vender a prazo R$"), l.saldo}});
    return d;
}

} // namespace kv::documents
