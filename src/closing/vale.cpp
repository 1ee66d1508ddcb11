#include "closing/vale.h"

#include "closing/forma_pagamento.h"

namespace kv::closing {

std::optional<Vale> buscar_vale(data::Connection& shared, const QString& documento)
{
    const auto linha = shared.query_row(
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

LinhaPagamento linha_do_vale(const Vale& vale, const QString& forma, const QDate& hoje)
{
    LinhaPagamento linha;
    linha.venc = hoje;
    linha.valor = linha.vlnominal = linha.saldo = vale.valor;
    linha.forma = forma;
    linha.evento = evento::Vale;
    linha.pgto = false;
    linha.numero = vale.documento;
    return linha;
}

} // namespace kv::closing
