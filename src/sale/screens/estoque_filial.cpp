/*
 * Reads a product's stock per branch from `prod2`, ordered by branch. Each branch's name is taken
 * from its first `integra` row by code.
 */
#include "sale/screens/estoque_filial.h"

namespace kv::sale {

std::vector<EstoqueFilial> estoque_filiais(data::Connection& shared, int codigo)
{
    std::vector<EstoqueFilial> out;
    for (const data::Row& r : shared.query(
             QStringLiteral("select p.codigo_filial, (select i.nome from integra i where i.filial=p.codigo_filial "
                            "order by i.codigo limit 1) as nome, p.qtde from prod2 p where p.codigo=? "
                            "order by p.codigo_filial"),
             {codigo}))
        out.push_back({r.toInt("codigo_filial"), r.toString("nome"), r.toDouble("qtde")});
    return out;
}

} // namespace kv::sale
