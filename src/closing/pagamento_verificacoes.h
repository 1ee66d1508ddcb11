#pragma once
// The checks F12 runs before an operation is closed: goods short of stock
// (access 220) and credit beyond the customer's limit (access 237).

#include "data/connection.h"

#include <QString>

namespace kv::closing {

// What a customer without a limit may owe.
inline constexpr double kSemLimite = 9999999.00;

// `verificar_estoque_venda`: the `venda` lines whose quantity exceeds their
// stock, one per line, under the heading; empty when none.
QString faltas_de_estoque(data::Connection& local);

// What the customer owes: open receivables plus the open agreement account.
double saldo_devedor_cliente(data::Connection& shared, int codigo);
// 0 for a blocked or unknown customer, the limit when it is enforced, else
// no limit.
double limite_credito_cliente(data::Connection& shared, int codigo);

} // namespace kv::closing
