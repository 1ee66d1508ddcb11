#pragma once
// `efetuar_pagamento_paygo`: the payment screen over the card interface, then
// the approved payment's `tef` row, its receipts printed and stored.

#include "data/connection.h"
#include "payments/modulo_tef.h"
#include "payments/tef_paygo.h"
#include "platform/clock.h"

namespace kv::payments {

// `Tfrmtefpaygo` with `tipo` 0, shown modally over the request.
class TelaPagamentoTef {
public:
    virtual ~TelaPagamentoTef() = default;
    virtual void executar(TTEF_PAYGO_Req& req) = 0;
};

class FluxoPaygo final : public PagamentoCartao {
public:
    FluxoPaygo(TelaPagamentoTef& tela, ModuloTef& modulo, data::Connection& shared, const platform::Clock& clock)
        : tela_(tela), modulo_(modulo), shared_(shared), clock_(clock) {}

    void efetuar_pagamento_paygo(TTEF_PAYGO_Req& req) override;
    void confirmar_pagamento_paygo(const TTEF_PAYGO_Req& req, bool confirmar) override;

private:
    TelaPagamentoTef& tela_;
    ModuloTef& modulo_;
    data::Connection& shared_;
    const platform::Clock& clock_;
};

} // namespace kv::payments
