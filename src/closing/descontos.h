#pragma once
// The discount window of the payment screen: the gross value split into a
// discount (as a percentage and as money) and the net value, each computed
// from whichever of the three the operator typed; and what confirming a net
// value does to the payment screen and to the sale.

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

// The payment screen's fields the window reads and the ones it changes.
struct ValoresDescontos {
    double edtvenda = 0;       // gross value
    double edtdesconto = 0;    // discount percentage
    double edtvldesconto = 0;  // discount value
    double edtliquido = 0;     // gross minus discounts plus surcharge
    double edtvljuros = 0;
    // Set when the new net is above edtliquido: the difference went into the
    // current item and the screen rebuilds its totals from valor_operacao.
    double acrescimo = 0;
    double valor_operacao = 0;
    bool junta_descontos = false;
};

// "ENTER - OK" of the window with the net value typed. A net above the
// screen's is a surcharge: the difference is added to the item `linha` of
// `venda` (its rowid; the last line when 0) in one transaction; the caller
// re-sums the sale. A net below is a discount the screen takes. False, with
// nothing changed, when a surcharge finds no item line to carry it.
bool confirmar_descontos(data::Connection& local, qint64 linha, double liquido, ValoresDescontos& valores);

} // namespace kv::closing
