/*
 * Builds the text lists the sale's page documents print from a VendaImpressa: item rows, payment
 * columns, the simplified receipt, kit compositions and returns. Each line is made of fields
 * padded or cut to fixed widths, so the columns line up from one line to the next. Only
 * lista_composicao queries the database, once per item for its components; the other builders read
 * the sale alone.
 */
#include "documents/listas_venda.h"

#include "documents/textos_impressos.h"

#include "core/numbers.h"

namespace kv::documents {
namespace {

const QString kTracos117 = QString(117, u'-');

QString espacos(int n) { return QString(n, u' '); }

QString valor_cinco_casas(double valor) { return core::format_number_aligned(valor, core::NumberRule::Dec5); }

QString qtde_duas_casas(double valor) { return core::format_number_aligned(valor, core::NumberRule::Dec2Truncated); }

// One payment line, captioned by `evento`, with the caption in 15 characters and the form in 35.
// Cases 0, 1, 2, 5–9 and 99 each reach 85 characters before the value; for example, receivables
// use 15+35+1+10+5+13+6 = 85. Events 3 and 4 share the "Sem efeito" caption and pad 37. An unknown
// event returns an empty string, which lista_simplificada still adds as a line.
QString linha_pagamento_simplificada(const PagamentoVendido& p)
{
    const QString forma = esquerda(p.forma, 35);
    const QString valor = dinheiro_alinhado(p.valor);
    switch (p.evento) {
    case 0: return QStringLiteral(" Pagamento     ") + forma + espacos(35) + valor;
    case 1:
        return QStringLiteral(" Ct.Receber    ") + forma + u' ' + data_impressa(p.venc).leftJustified(10) + espacos(5) +
               esquerda(p.dup, 13) + espacos(6) + valor;
    case 2: return QStringLiteral(" TEF PAYGO     ") + forma + espacos(35) + valor;
    case 3:
    case 4: return QStringLiteral(" Sem efeito    ") + forma + espacos(37) + valor;
    case 5:
        return QStringLiteral(" VALE COMPRAS  ") + forma + u' ' + esquerda(p.numero_do_vale, 13) + espacos(21) + valor;
    case 6: return QStringLiteral(" TROCA         ") + forma + espacos(35) + valor;
    case 7: return QStringLiteral(" CONVENIO      ") + forma + espacos(35) + valor;
    case 8: return QStringLiteral(" TEF PAYER     ") + forma + espacos(35) + valor;
    case 9: return QStringLiteral(" PIX INTEGRADO ") + forma + espacos(35) + valor;
    case 99: return QStringLiteral(" DEVOLUCAO     ") + forma + espacos(35) + valor;
    default: return QString();
    }
}

// Quantity, " x ", reference in 15, description in 45 and unit in 2, ending with a blank. Kit
// lines and their component lines both use it, so they share columns.
QString linha_montado(double qtde, const QString& ref, const QString& descricao, const QString& un)
{
    return qtde_duas_casas(qtde) + QStringLiteral(" x ") + esquerda(ref, 15) + u' ' + esquerda(descricao, 45) + u' ' +
           esquerda(un, 2) + u' ';
}

} // namespace

std::vector<LinhaItem> lista_itens(const VendaImpressa& venda)
{
    std::vector<LinhaItem> linhas;
    for (const ItemVendido& i : venda.itens)
        linhas.push_back({i.ref, esquerda(VendaImpressa::descricao_impressa(i), 40), i.un, i.marca, quantidade(i.qtde),
                          dinheiro(i.valor), dinheiro(i.desconto), dinheiro(venda.total_liquido(i))});
    return linhas;
}

// The left box fills until it holds `na_esquerda` lines, and every later line goes right;
// `na_esquerda` 0 sends all lines right. For example, five payments with `na_esquerda` 3 give
// three lines left and two right. Each line is the form in `largura`, the separator, the date in
// 10, two blanks, then the value.
ColunasPagamento colunas_pagamento(const std::vector<PagamentoVendido>& pagamentos, int largura, int na_esquerda, bool colado_a_direita)
{
    ColunasPagamento colunas;
    for (const PagamentoVendido& p : pagamentos) {
        const bool esquerda_ = colunas.esquerda.size() < na_esquerda;
        const QString separador = (!esquerda_ && colado_a_direita) ? QString() : QStringLiteral(" ");
        const QString linha = esquerda(p.forma, largura) + separador + data_impressa(p.venc).leftJustified(10) +
                              QStringLiteral("  ") + dinheiro(p.valor);
        (esquerda_ ? colunas.esquerda : colunas.direita) << linha;
    }
    return colunas;
}

// Items come first, each with its net unit value to five decimals and its net total. Services
// follow only when `venda.servicos` is positive, whatever `linhas_servico` holds. A rule precedes
// the payment lines.
QStringList lista_simplificada(const VendaImpressa& venda)
{
    QStringList linhas;
    for (const ItemVendido& i : venda.itens)
        linhas << esquerda(QString::number(i.codigo), 5) + u' ' + esquerda(i.ref, 10) + u' ' +
                      esquerda(VendaImpressa::descricao_impressa(i), 40) + u' ' + quantidade_alinhada(i.qtde) +
                      QStringLiteral(" x ") + valor_cinco_casas(venda.valor_liquido_unitario(i)) +
                      QStringLiteral(" => ") + dinheiro_alinhado(venda.total_liquido(i));
    if (venda.servicos > 0) {
        linhas << kTracos117;
        for (const ServicoVendido& s : venda.linhas_servico)
            linhas << QStringLiteral(" Serviço  ") + esquerda(QString::number(s.codigo), 3) + u' ' +
                          esquerda(s.descricao, 40) + espacos(37) + dinheiro_alinhado(s.vlliquido);
    }
    linhas << kTracos117;
    for (const PagamentoVendido& p : venda.pagamentos)
        linhas << linha_pagamento_simplificada(p);
    return linhas;
}

// One line per item, with the net unit price and quantity × unit. Kit components follow between
// two rules, with each quantity scaled by the item's; for example, 2 per kit × 3 kits prints 6.
// Items without components get no rules.
QStringList lista_composicao(data::Connection& shared, const VendaImpressa& venda)
{
    const QString separador = espacos(20) + QString(12, u'-') + espacos(3) + QString(15, u'-') + u' ' +
                              QString(45, u'-') + u' ' + QStringLiteral("--") + u' ' + QString(25, u'-');
    QStringList linhas;
    for (const ItemVendido& i : venda.itens) {
        const double unitario = venda.valor_liquido_unitario(i);
        linhas << linha_montado(i.qtde, i.ref, i.descricao, i.un) + QStringLiteral(" R$ ") + dinheiro_alinhado(unitario) +
                      QStringLiteral(" = ") + dinheiro_alinhado(i.qtde * unitario);
        // A product deleted from the catalogue lists no components.
        const data::Rows componentes = shared.query(
            QStringLiteral("select c.codigo,c.qtde,p.ref,p.descricao,p.un,p.marca from prod1 c "
                           "join produtos p on p.codigo=c.codigo "
                           "where c.produto=? and exists (select 1 from produtos k where k.codigo=c.produto "
                           "and k.apagado is not true) order by c.codigo"),
            {i.codigo});
        if (componentes.empty())
            continue;
        linhas << separador;
        for (const data::Row& c : componentes)
            linhas << espacos(21) + u'*' +
                          linha_montado(c.toDouble("qtde") * i.qtde, c.toString("ref"), c.toString("descricao"),
                                        c.toString("un")) +
                          esquerda(c.toString("marca"), 25);
        linhas << separador;
    }
    return linhas;
}

// Returns whose item is not found in the sale are skipped. The last column is the item's `valor`
// times the returned quantity; for example, 12.50 × 2 gives 25.00.
QStringList lista_devolucoes(const VendaImpressa& venda)
{
    QStringList linhas;
    for (const DevolucaoVendida& d : venda.devolucoes) {
        const ItemVendido* i = venda.item(d.item);
        if (!i)
            continue;
        linhas << esquerda(i->ref, 20) + u' ' + esquerda(VendaImpressa::descricao_impressa(*i), 60) +
                      esquerda(i->marca, 20) + esquerda(quantidade_alinhada(d.qtde_devolvida).trimmed(), 10) + u' ' +
                      esquerda(dinheiro_alinhado(i->valor), 20) + u' ' + dinheiro_alinhado(i->valor * d.qtde_devolvida);
    }
    return linhas;
}

} // namespace kv::documents
