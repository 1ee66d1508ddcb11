#include "closing/dados_venda_relacao.h"

#include "core/rounding.h"

namespace kv::closing {

std::vector<TotalPorId> relacao_por_id(data::Connection& shared, int cliente, const QDate& inicio, const QDate& fim)
{
    const data::Rows linhas = shared.query(
        QStringLiteral("select codigo, idconvenio, sum(debito) debito, sum(credito) credito from ficha "
                       "where codigo = ? and data >= ? and data <= ? and baixado is not true "
                       "group by codigo, idconvenio order by idconvenio"),
        {cliente, inicio, fim});
    std::vector<TotalPorId> relacao;
    relacao.reserve(linhas.size());
    for (const data::Row& linha : linhas) {
        TotalPorId total{linha.toInt("codigo"), linha.toString("idconvenio"), linha.toDouble("debito"),
                         linha.toDouble("credito")};
        total.total = core::round_nbr5891(total.debito - total.credito, 2);
        relacao.push_back(total);
    }
    return relacao;
}

} // namespace kv::closing
