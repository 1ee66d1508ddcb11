/*
 * Writes the entry editor's values into `ficha`. Every amount is rounded and every text is passed
 * through data::column_text before binding. Both insert and update take the time from the
 * context's clock and keep the editor's date.
 */
#include "customers/lancamento_manual.h"

#include "core/rounding.h"
#include "data/column_text.h"
#include "data/ledger/contadores.h"

namespace kv::customers {
namespace {

QString texto(const char* coluna, const QString& valor) { return data::column_text("ficha", coluna, valor); }
double dinheiro(double valor) { return core::round_nbr5891(valor, 5); }

} // namespace

qint64 incluir_lancamento(ContextoConta& ctx, int cliente, const LancamentoEditado& l)
{
    // A fresh movement number tags only this row, and that is how its ID is found again after the
    // insert.
    const qint64 m = data::Contadores(ctx.shared).movimento();
    ctx.shared.exec(QStringLiteral("insert into ficha (codigo,data,hora,descricao,documento,debito,credito,"
                                   "debito_liquido,credito_liquido,desconto,movimento,idconvenio,tipo_lancamento,"
                                   "lctomanual,baixado) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {cliente, l.data, ctx.clock.now().time(), texto("descricao", l.descricao),
                     texto("documento", l.documento), dinheiro(l.debito), dinheiro(l.credito),
                     dinheiro(l.debito_liquido()), dinheiro(l.credito_liquido()), dinheiro(l.desconto), double(m),
                     texto("idconvenio", l.idconvenio), l.tipo, true, false});
    // Under the movement number just drawn, the highest ID is the row inserted above.
    return ctx.shared.scalar(QStringLiteral("select max(ID_Lcto) from ficha where movimento=?"), {double(m)})
        .toLongLong();
}

void alterar_lancamento(ContextoConta& ctx, int cliente, qint64 id_lcto, const LancamentoEditado& l)
{
    // The time is stamped again on every change, while movement, the manual flag and `baixado`
    // keep their values. Putting the customer in the condition means an ID that belongs to another
    // customer changes nothing.
    ctx.shared.exec(QStringLiteral("update ficha set data=?,hora=?,descricao=?,documento=?,debito=?,credito=?,"
                                   "debito_liquido=?,credito_liquido=?,desconto=?,idconvenio=?,tipo_lancamento=? "
                                   "where codigo=? and ID_Lcto=?"),
                    {l.data, ctx.clock.now().time(), texto("descricao", l.descricao), texto("documento", l.documento),
                     dinheiro(l.debito), dinheiro(l.credito), dinheiro(l.debito_liquido()),
                     dinheiro(l.credito_liquido()), dinheiro(l.desconto), texto("idconvenio", l.idconvenio), l.tipo,
                     cliente, id_lcto});
}

} // namespace kv::customers
