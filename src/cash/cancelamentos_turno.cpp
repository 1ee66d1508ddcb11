/*
 * Gathers one shift's cancellations from the shared database. `cancelamentos_do_turno` first
 * counts and totals the shift's reversed receipts. It then groups their items by product with
 * `listar_receitas_canceladas` and lists the removed items of `pdv2` with `itens_cancelados`.
 * Finally it sums those items' values. The queries are independent; only the final sum needs the
 * item list to be read first.
 */
#include "cash/cancelamentos_turno.h"

#include <algorithm>

namespace kv::cash {

std::vector<ProdutoCancelado> listar_receitas_canceladas(data::Connection& shared, int turno)
{
    // Inner joins drop items whose product has `apagado` true; the order by receipt and item sets
    // the first-met order of the grouping below.
    const data::Rows rows = shared.query(
        QStringLiteral("select i.codigo,i.qtde,p.ref,p.descricao,p.un,p.marca from cupom c "
                       "join cupom1 i on i.numero=c.numero "
                       "join produtos p on p.codigo=i.codigo and p.apagado is not true "
                       "where c.estornado=true and c.Turno_Numero=? order by c.numero,i.item"),
        {turno});
    std::vector<ProdutoCancelado> produtos;
    for (const data::Row& row : rows) {
        const int codigo = row.toInt(QStringLiteral("codigo"));
        // A linear search keeps each product at its first appearance; for example, rows (7, 2),
        // (9, 1), (7, 3) give [7: 5, 9: 1].
        auto it = std::find_if(produtos.begin(), produtos.end(),
                               [codigo](const ProdutoCancelado& p) { return p.codigo == codigo; });
        if (it == produtos.end()) {
            // A new product starts at quantity 0, so the addition below counts its first row as
            // well.
            it = produtos.insert(produtos.end(),
                                 ProdutoCancelado{codigo, row.toString(QStringLiteral("ref")),
                                                  row.toString(QStringLiteral("descricao")),
                                                  row.toString(QStringLiteral("un")),
                                                  row.toString(QStringLiteral("marca")), 0});
        }
        it->qtde += row.toDouble(QStringLiteral("qtde"));
    }
    return produtos;
}

std::vector<ItemCancelado> itens_cancelados(data::Connection& shared, int turno)
{
    // Left joins keep an item whose product or operator is gone; the shift is matched against
    // `pdv2`.`numero`.
    const data::Rows rows = shared.query(
        QStringLiteral("select c.data,c.hora,c.codigo,c.qtde,c.valor,c.operador,p.descricao,f.nome from pdv2 c "
                       "left join produtos p on p.codigo=c.codigo left join funcion f on f.codigo=c.operador "
                       "where c.numero=? order by c.data,c.hora"),
        {turno});
    std::vector<ItemCancelado> itens;
    itens.reserve(rows.size());
    for (const data::Row& row : rows) {
        itens.push_back({row.toDate(QStringLiteral("data")), row.toTime(QStringLiteral("hora")),
                         row.toInt(QStringLiteral("codigo")), row.toString(QStringLiteral("descricao")),
                         row.toDouble(QStringLiteral("qtde")), row.toDouble(QStringLiteral("valor")),
                         row.toInt(QStringLiteral("operador")), row.toString(QStringLiteral("nome"))});
    }
    return itens;
}

QString quantidade_texto(double qtde)
{
    // 'g' with 12 significant digits drops trailing zeros and rounds off binary noise: 3.5 gives
    // "3,5", 1.0 gives "1", and 0.1+0.2 gives "0,3".
    return QString::number(qtde, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

CancelamentosTurno cancelamentos_do_turno(data::Connection& shared, int turno)
{
    CancelamentosTurno c;
    const std::optional<data::Row> receitas = shared.query_row(
        QStringLiteral("select count(*) qtde,sum(total) total from cupom where Turno_Numero=? and estornado=true"),
        {turno});
    if (receitas) {
        c.receitas_qtde = receitas->toInt(QStringLiteral("qtde"));
        c.receitas_valor = receitas->toDouble(QStringLiteral("total"));
    }
    c.produtos = listar_receitas_canceladas(shared, turno);
    c.itens = itens_cancelados(shared, turno);
    for (const ItemCancelado& item : c.itens)
        c.itens_valor += item.qtde * item.valor;
    return c;
}

} // namespace kv::cash
