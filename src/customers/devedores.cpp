/*
 * Builds the debtor listing with one grouped query over the open ficha rows, one Devedor per
 * customer code. It adds the net amounts into the total in cents, then reads the summed limits of
 * the customers held to a limit.
 */
#include "customers/devedores.h"

#include "core/rounding.h"
#include "data/row.h"

namespace kv::customers {

ListagemDevedores listagem_devedores(data::Connection& shared)
{
    ListagemDevedores l;
    qint64 total = 0;
    // The discount percentage of each row applies to that row's debit less credit before the sum.
    // The left join keeps the rows of codes that have no cliente row.
    for (const data::Row& r : shared.query(QStringLiteral(
             "select f.codigo,sum(f.debito) debito,sum(f.credito) credito,"
             "sum((coalesce(f.debito,0)-coalesce(f.credito,0))*(coalesce(f.desconto,0)/100)) desconto,"
             "max(c.nome) nome,max(c.fone) fone,max(c.limite) limite "
             "from ficha f left join cliente c on c.codigo=f.codigo where f.baixado is not true "
             "group by f.codigo order by f.codigo"))) {
        Devedor d;
        d.codigo = r.toInt(QStringLiteral("codigo"));
        d.nome = r.toString(QStringLiteral("nome"));
        d.telefone = r.toString(QStringLiteral("fone"));
        d.debito = r.toDouble(QStringLiteral("debito"));
        d.credito = r.toDouble(QStringLiteral("credito"));
        // Rounded to cents before liquido uses it, so the total adds rounded discounts.
        d.desconto = core::round_nbr5891(r.toDouble(QStringLiteral("desconto")), 2);
        d.limite = r.toDouble(QStringLiteral("limite"));
        // Adding cents keeps the total exact: 10.10 plus 20.20 is 3030 cents, shown as 30.30.
        total += core::to_cents(d.liquido());
        l.devedores.push_back(d);
    }
    l.total = double(total) / 100;
    l.limite = shared.scalar(QStringLiteral("select sum(limite) from cliente where limitar is true")).toDouble();
    return l;
}

} // namespace kv::customers
