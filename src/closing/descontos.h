#pragma once
// The discount window of the payment screen: the gross value split into a
// discount (as a percentage and as money) and the net value, each computed
// from whichever of the three the operator typed; and the surcharge a net
// above the screen's puts on the sale.

#include "data/connection.h"

namespace kv::closing {

// The window's four fields.
struct Descontos {
    double bruto = 0;
    double percentual = 0;
    double valor = 0;
    double liquido = 0;
};

// Money is kept in cents; a percentage of a zero gross value is 0.
Descontos descontos_por_percentual(double bruto, double percentual);
Descontos descontos_por_valor(double bruto, double valor);
Descontos descontos_por_liquido(double bruto, double liquido);

// A net value confirmed above the payment screen's is a surcharge: the
// difference goes into the item `linha` of `venda` (its rowid; the last line
// of goods sold when 0), on its unit and total values; the caller re-sums
// the sale. False, with nothing changed, when there is no such line of goods
// sold (a returned item or a title never carries it).
bool acrescentar_ao_item(data::Connection& local, qint64 linha, double acrescimo);

} // namespace kv::closing
