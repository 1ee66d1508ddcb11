#pragma once
// One opening of the gateway payment screen without its widgets: the
// request completed from its form, the payment command, each poll of the
// outcome, and the cancellation Esc sends while a payment is pending.

#include "data/connection.h"
#include "payments/cliente_payer.h"
#include "payments/tef_payer.h"

namespace kv::payments {

inline const QString kPendente = QStringLiteral("PENDING");
inline const QString kCancelada = QStringLiteral("CANCELLED");

class OperacaoPayer {
public:
    enum class Estado { Pendente, Aprovado, Cancelado, Recusado };

    OperacaoPayer(ClientePayer& cliente, data::Connection& shared) : cliente_(cliente), shared_(shared) {}

    // The form's three `TEF_PAYER_` codes (0 when not numbers); logs in
    // when not logged in yet.
    void preparar(TTEF_PAYER_Req& req);
    // The payment command: `executado`, or `Resposta` with the reason.
    bool enviar_pagamento(TTEF_PAYER_Req& req);
    // One poll: a new outcome replaces the one held; a failed poll changes
    // nothing.
    Estado consultar(TTEF_PAYER_Req& req);
    // The cancellation of the payment still pending; false when it did not
    // reach the client.
    bool cancelar_pendente(const TTEF_PAYER_Req& req);

    static Estado estado(const TTEF_PAYER_Resp& r);

private:
    ClientePayer& cliente_;
    data::Connection& shared_;
};

} // namespace kv::payments
