/*
 * Builds the sale receipt in two forms. comprovante_venda prints the header, customer, condensed
 * item lines with discounts, totals, payment lines, delivery and identifiers and the terms; the
 * payment lines decide whether the commitment terms print and whether two copies come back.
 * comprovante_sem_desconto prints each item at its list price with code, reference and brand, a
 * total without discount, and no payment section. marcador_pagamento turns a payment's evento into
 * the tag printed beside its value.
 */
#include "documents/comprovante_venda.h"

#include "core/numbers.h"
#include "core/rounding.h"
#include "core/text_columns.h"

namespace kv::documents {

namespace {

QString texto_dinheiro(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

void itens(ComposicaoTexto& c, const VendaDocumento& venda, const ContextoDocumento& contexto)
{
    for (const ItemDocumento& item : venda.itens) {
        // The code column shows the bar code or the reference, as the terminal is set,
        // right-aligned in 15 columns.
        const QString codigo =
            core::right_column(contexto.ajustes.codigo_de_barra ? item.barra : item.ref, 15);
        const QString descricao = core::left_column(item.descricao_impressa(), c.largura() - 14);
        // The quantity is trimmed and left-aligned in 7 columns, then " x ", the description and
        // the unit.
        c.comprimida(core::left_column(quantidade_alinhada(item.qtde).trimmed(), 7) + QStringLiteral(" x ") + descricao +
                     u' ' + item.un);
        // Net line value = (price - price * discount% / 100) * quantity, e.g. 10.00 at 5 % for 3
        // units gives 9.50 * 3 = 28.50.
        const double liquido = (item.valor - item.valor * item.desconto / 100) * item.qtde;
        // With a discount the line shows price, percentage and net; without one, the price goes
        // through quantidade_alinhada and the net is right-aligned in 12 columns.
        if (item.desconto > 0)
            c.comprimida(codigo + QStringLiteral(" R$ ") + dinheiro_alinhado(item.valor) + QStringLiteral(" -") +
                         texto_dinheiro(item.desconto) + QStringLiteral("% = ") + dinheiro_alinhado(liquido));
        else
            c.comprimida(codigo + QStringLiteral(" R$") + quantidade_alinhada(item.valor) + QStringLiteral(" = ") +
                         core::right_column(texto_dinheiro(liquido), 12));
    }
}

void se_positivo(ComposicaoTexto& c, const char* rotulo, double valor)
{
    // Zero or negative values print no line.
    if (valor > 0)
        c.linha(QString::fromUtf8(rotulo) + dinheiro_alinhado(valor));
}

void totais(ComposicaoTexto& c, const VendaDocumento& venda)
{
    // The products total always prints; the other lines depend on their values.
    c.tracos().linha(QStringLiteral(" Total           ---> ") + dinheiro_alinhado(venda.produtos));
    se_positivo(c, " Serviços        ---> ", venda.servicos);
    if (venda.desconto > 0)
        c.linha(QStringLiteral(" Desconto        ---> ") + dinheiro_alinhado(venda.desconto));
    se_positivo(c, " Encargos        ---> ", venda.encargos);
    se_positivo(c, " Frete           ---> ", venda.vl_frete);
    if (venda.arredondamento > 0)
        c.linha(QStringLiteral(" Arredondamento  ---> ") + quantidade_alinhada(venda.arredondamento));
    // The net line appears only when something changes the products total, e.g. products 100 plus
    // encargos 5 with total 105.
    if (venda.desconto > 0 || venda.produtos < venda.total)
        c.linha(QStringLiteral(" Valor liquido   ---> ") + dinheiro_alinhado(venda.total));
}

// The payment lines; whether a form asks for a second copy or the terms.
struct Pagamentos {
    bool duas_vias = false;
    bool com_termo = false;
};

Pagamentos pagamentos(ComposicaoTexto& c, const VendaDocumento& venda)
{
    c.tracos()
        .linha(QStringLiteral("  F O R M A   D E   P A G A M E N T O  "))
        .linha(QStringLiteral("======================================="));
    Pagamentos resultado;
    double soma = 0;
    for (const PagamentoDocumento& pagamento : venda.pagamentos) {
        // An unknown evento gives no tag and no line, yet its value is still summed and its flags
        // still read.
        const QString marcador = marcador_pagamento(pagamento);
        if (!marcador.isEmpty())
            c.linha(core::left_column(pagamento.forma, 15) + marcador + dinheiro_alinhado(pagamento.valor));
        soma += pagamento.valor;
        // Any one payment asking for a second copy or the terms is enough for the whole receipt.
        resultado.duas_vias = resultado.duas_vias || pagamento.imprimeadicional;
        resultado.com_termo = resultado.com_termo || pagamento.imprimetermo;
    }
    c.tracos();
    // E.g. total 95.00 paid with 100.00 prints payments 100.00 and Troco 5.00; equal cents print
    // neither.
    if (core::to_cents(soma) > core::to_cents(venda.total)) {
        c.linha(QStringLiteral(" Pagamentos -> R$ ") + dinheiro_alinhado(soma));
        c.linha(QStringLiteral(" Troco ------> R$ ") + dinheiro_alinhado(soma - venda.total));
    }
    return resultado;
}

} // namespace

QString marcador_pagamento(const PagamentoDocumento& pagamento)
{
    switch (pagamento.evento) {
    case 0: return QStringLiteral(" *>PAGO<*  ");
    // An instalment's tag is its due date, padded by two spaces each side.
    case 1: return QStringLiteral("  ") + data_curta(pagamento.venc) + QStringLiteral("  ");
    case 2:
    case 3:
    case 4:
    case 8: return QStringLiteral("*>CARTAO<* ");
    case 5: return QStringLiteral(" *>VALE<*  ");
    case 6: return QStringLiteral(" *>TROCA<*  ");
    case 7: return QStringLiteral(" >CONVENIO<");
    case 9: return QStringLiteral("  *>PIX<*  ");
    case 99: return QStringLiteral(">DEVOLUCAO<");
    // Unlisted evento values yield an empty tag, which callers take as "no line".
    default: return {};
    }
}

QList<DocumentoTexto> comprovante_venda(const VendaDocumento& venda, const ContextoDocumento& contexto,
                                        const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    c.titulo_expandido(QStringLiteral("COMPROVANTE DE VENDA"), c.largura() / 2).iguais();
    identificacao_venda(c, venda, contexto, QStringLiteral("    Hora "));
    registro_cliente(c, venda.cliente, kRegistroComprovante);
    c.iguais();
    itens(c, venda, contexto);
    totais(c, venda);
    const Pagamentos formas = pagamentos(c, venda);
    entrega_e_identificadores(c, venda, contexto);
    // The commitment terms depend on the payments; the terminal's terms are always offered and
    // skip themselves when empty.
    if (formas.com_termo)
        termo_compromisso(c, venda, contexto);
    termos_do_terminal(c, venda, contexto);
    const DocumentoTexto documento = c.documento(true);
    // The second copy is the same document repeated.
    return formas.duas_vias ? QList<DocumentoTexto>{documento, documento} : QList<DocumentoTexto>{documento};
}

DocumentoTexto comprovante_sem_desconto(const VendaDocumento& venda, const ContextoDocumento& contexto,
                                        const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    // The title is centred across the full width in normal print, without a double-width command.
    c.linha(core::centred(QStringLiteral("COMPROVANTE DE VENDA"), c.largura())).iguais();
    identificacao_venda(c, venda, contexto, QStringLiteral("    Hora "));
    registro_cliente(c, venda.cliente, kRegistroComprovante);
    c.iguais();
    for (const ItemDocumento& item : venda.itens) {
        const QString descricao = item.descricao_impressa();
        const QString qtde = quantidade_alinhada(item.qtde) + QStringLiteral(" x ");
        // Descriptions over 35 characters get their own condensed line after the quantity.
        if (descricao.size() > 35)
            c.comprimida(qtde).comprimida(descricao);
        else
            c.comprimida(qtde + core::left_column(descricao, 35));
        c.comprimida(core::left_column(QString::number(item.codigo), 6) + u' ' + core::left_column(item.ref, 20) +
                     u' ' + core::left_column(item.marca, 20));
        // The line value is quantity times list price, with no item discount applied.
        c.linha(QStringLiteral("   R$ ") + quantidade_alinhada(item.valor) + QStringLiteral(" ==> ") +
                dinheiro_alinhado(item.qtde * item.valor));
    }
    c.tracos().linha(QStringLiteral(" Total           ---> ") + dinheiro_alinhado(venda.produtos));
    se_positivo(c, " Serviços        ---> ", venda.servicos);
    se_positivo(c, " Encargos        ---> ", venda.encargos);
    se_positivo(c, " Frete           ---> ", venda.vl_frete);
    // The total here is products plus services plus freight.
    c.linha(QStringLiteral(" Valor Total     ---> ") + dinheiro_alinhado(venda.produtos + venda.servicos + venda.vl_frete));
    c.tracos();
    entrega_e_identificadores(c, venda, contexto);
    termos_do_terminal(c, venda, contexto);
    return c.documento(true);
}

} // namespace kv::documents
