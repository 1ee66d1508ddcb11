/*
 * Adds up, in one aggregate query, the rows of `ficha` that the filter's condition selects,
 * grouped by launch kind. Each total is rounded to cents with core::round_nbr5891, and the net
 * amount owed is derived from the rounded totals.
 */
#include "customers/totais_convenio.h"

#include "core/rounding.h"
#include "data/row.h"

namespace kv::customers {
namespace {

// A row with no launch kind counts as a sale, both for purchases and for the discount columns.
const QString kVendaOuSemTipo = QStringLiteral("((tipo_lancamento=0) or (tipo_lancamento is null))");

double dinheiro(double valor) { return core::round_nbr5891(valor, 2); }

} // namespace

TotaisConvenio totais_convenio(data::Connection& shared, const FiltroConvenio& filtro)
{
    const CondicaoFicha c = condicao_ficha(filtro);
    // One pass: each total is the sum of its kinds' rows; empty sums are 0.
    const QString sql = QStringLiteral(
        "select "
        "sum(case when %1 then debito end) compras,"
        "sum(case when tipo_lancamento=1 then debito_liquido end) estornos,"
        "sum(case when credito>0 and tipo_lancamento=2 then credito_liquido end) devolucoes,"
        "sum(case when credito>0 and ((tipo_lancamento=4) or (tipo_lancamento is null)) then credito_liquido end) pagamentos,"
        "sum(case when tipo_lancamento=5 then debito end) ajuste_debito,"
        "sum(case when tipo_lancamento=5 then credito end) ajuste_credito,"
        "sum(case when %1 then debito-debito_liquido end) desconto_debito,"
        "sum(case when %1 then credito-credito_liquido end) desconto_credito,"
        "sum(case when tipo_lancamento=6 then credito_liquido end) desconto_avulso "
        "from ficha where ").arg(kVendaOuSemTipo) + c.sql;
    // An aggregate select with no group by yields exactly one row even when no row matches, so the
    // result is dereferenced without a check.
    const data::Row r = *shared.query_row(sql, c.binds);
    TotaisConvenio t;
    t.compras = dinheiro(r.toDouble(QStringLiteral("compras")));
    t.cheques_estornos = dinheiro(r.toDouble(QStringLiteral("estornos")));
    t.devolucoes = dinheiro(r.toDouble(QStringLiteral("devolucoes")));
    t.pagamentos = dinheiro(r.toDouble(QStringLiteral("pagamentos")));
    // Can come out negative when credit adjustments exceed debit adjustments.
    t.ajustes = dinheiro(r.toDouble(QStringLiteral("ajuste_debito")) - r.toDouble(QStringLiteral("ajuste_credito")));
    // The discount is what sale rows lost between gross and net on the debit side, less the same
    // on the credit side, plus the net credit of tipo_lancamento 6 rows.
    t.desconto = dinheiro(r.toDouble(QStringLiteral("desconto_debito")) - r.toDouble(QStringLiteral("desconto_credito")) +
                          r.toDouble(QStringLiteral("desconto_avulso")));
    // Example: purchases 100, adjustments 5, returned cheques 20, returns 10, discount 3 and
    // payments 50 give 100 + 5 + 20 − (10 + 3 + 50) = 62.
    t.liquido = dinheiro(t.compras + t.ajustes + t.cheques_estornos - (t.devolucoes + t.desconto + t.pagamentos));
    return t;
}

} // namespace kv::customers
