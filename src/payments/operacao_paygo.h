#pragma once
// One opening of the card payment screen without its widgets: the request
// completed from its payment form, each payment attempt, the cancellation of
// a recorded payment and the administrative menu.

#include "data/connection.h"
#include "payments/modulo_tef.h"
#include "payments/tef_paygo.h"

#include <QDateTime>

namespace kv::payments {

inline const QString kCancelado = QStringLiteral("Cancelado");
inline const QString kNaoCancelado = QStringLiteral("Não Cancelado");

class OperacaoPaygo {
public:
    OperacaoPaygo(ModuloTef& modulo, data::Connection& shared) : modulo_(modulo), shared_(shared) {}

    // The form's `TEF_PAYGO_` columns and the control number
    // (`sistema`.`CUPOM_Numero_sequencial`, 1 when empty).
    void preparar(TTEF_PAYGO_Req& req);
    // One attempt: the outcome in req.Retorno_TEF, "APPROVED" or "REJECTED"
    // with the interface's reason (its own when it is not running).
    bool pagar(TTEF_PAYGO_Req& req);
    // req.Resposta becomes "Cancelado" or "Não Cancelado"; true when cancelled.
    bool cancelar(TTEF_PAYGO_Req& req, const PedidoCancelamentoTef& pedido);
    // The interface's administrative menu, then the receipts of every
    // response: the second copy first.
    void administrativo();

private:
    ModuloTef& modulo_;
    data::Connection& shared_;
};

// The outcome of an approved response, as the sale line records it.
TTEF_PAYGO_Resp retorno_aprovado(const RespostaTef& resposta, const QString& documento);

} // namespace kv::payments
