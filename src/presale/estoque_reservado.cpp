/*
 * Puts back the stock reserved for a pre-sale's items and clears their reservation flag, both
 * inside the caller's transaction.
 */
#include "presale/estoque_reservado.h"

#include "data/ledger/movimento_estoque.h"

namespace kv::presale {

void devolve_estoque_reservado(data::Connection& shared, qint64 numero, const QDate& hoje)
{
    // Each item whose estoque_reservado is true gets an Entrada of its qtde dated hoje; a null
    // flag counts as not reserved.
    data::MovimentoEstoque estoque(shared);
    // flagData 2: putting back a reservation is no purchase; the dates stay.
    for (const data::Row& item : shared.query(
             QStringLiteral("select codigo,qtde from pre1 where nropre=? and estoque_reservado is true"), {numero}))
        estoque.movimenta(item.to_int64("codigo"), data::TipoMovimentoEstoque::Entrada, hoje, item.toDouble("qtde"),
                          2);
    // The flag is cleared under the same condition, so a second call finds nothing left to put
    // back.
    shared.exec(QStringLiteral("update pre1 set estoque_reservado=false where nropre=? and estoque_reservado is true"),
                {numero});
}

} // namespace kv::presale
