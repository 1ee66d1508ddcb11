#pragma once
// The instalment plans of `desdobra`, read by the payment screen and by the
// down-payment window alike.

#include "closing/parcelas.h"
#include "data/connection.h"

#include <optional>
#include <vector>

namespace kv::closing {

// Every plan, in code order.
std::vector<PlanoParcelamento> ler_planos(data::Connection& shared);
std::optional<PlanoParcelamento> plano_por_codigo(data::Connection& shared, int codigo);

} // namespace kv::closing
