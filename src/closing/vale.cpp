#include "closing/vale.h"

#include "closing/formas.h"
#include "data/column_text.h"

namespace kv::closing {

std::optional<Vale> buscar_vale(data::Connection& shared, const QString& documento)
{
    const auto linha = shared.queryRow(
        QStringLiteral("select cp.documento, cp.codigo, cliente.codigo titular, cliente.nome, cp.data, cp.valor "
                       "from cp left join cliente on cliente.codigo = cp.codigo "
                       "where cp.tipo = 3 and cp.baixado is not true and cp.documento = ? order by cp.nro"),
        {documento.trimmed()});
    if (!linha)
        return std::nullopt;
    return Vale{linha->toString("documento"), linha->toInt("codigo"), linha->toString("nome"),
                !linha->isNull("titular"), linha->toDate("data"), linha->toDouble("valor")};
}

bool vale_na_venda(data::Connection& local, const QString& documento)
{
    return local.scalar(QStringLiteral("select count(*) from venda1 where evento = ? and numero = ?"),
                        {evento::Vale, documento.trimmed()})
               .toInt()
           > 0;
}

void lancar_vale(data::Connection& local, const Vale& vale, const QString& forma, const QDate& hoje)
{
    local.exec(QStringLiteral("insert into venda1 (venc, valor, forma, pgto, evento, numero) values (?, ?, ?, ?, ?, ?)"),
               {hoje, vale.valor, data::columnText("venda1", "forma", forma), false, evento::Vale, vale.documento});
}

} // namespace kv::closing
