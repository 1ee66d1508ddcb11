#pragma once
// What each payment of a sale really settles: the change given back comes
// off the payment it was given from, so the NFC-e and its records show the
// money the shop kept.

#include "data/connection.h"

#include <QString>

namespace kv::fiscal {

// `preparar_pagamentos_nfce`: fills `cupom2`.`vl_pgto_liquido` for the sale,
// in one transaction. The excess of the payments over `cupom`.`total` comes
// off the row paid in the terminal's change form (`path`.`KV_formatroco`),
// else off the first row larger than the excess. A sale that is not recorded
// is left alone.
void preparar_pagamentos_nfce(data::Connection& loja, qint64 venda, const QString& formaTroco);

}  // namespace kv::fiscal
