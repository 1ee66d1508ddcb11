#pragma once
// The payment screen's F12 handing the operation to the closing transaction.

#include "cash/turnos.h"
#include "closing/fechacupom.h"
#include "closing/pagamento.h"
#include "data/operators/operator_session.h"
#include "sale/estado_venda.h"

namespace kv::closing {

// The closing hook over `fechamento`, for the shift, sale state and operator
// session of the sale screen; everything must outlive the hook. The salesperson
// and attendant are read when F12 runs, after the screen may have changed them.
std::function<ResultadoFechamento(const ValoresPagamento&, bool duasVias)>
fechamento_da_venda(Fechamento& fechamento, const cash::TurnoEstado& turno, sale::EstadoVenda& venda,
                    const data::OperatorSession& operador);

} // namespace kv::closing
