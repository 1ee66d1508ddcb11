#pragma once
// `efetuar_pagamento_payer`: the gateway payment screen, then the approved
// payment's `tef` row and its receipts.

#include "data/connection.h"
#include "payments/comprovantes_tef.h"
#include "payments/tef_payer.h"
#include "platform/clock.h"

namespace kv::payments {

// `Tfrmtef`, shown modally over the request.
class TelaPayer {
public:
    virtual ~TelaPayer() = default;
    virtual void executar(TTEF_PAYER_Req& req) = 0;
};

class FluxoPayer final : public PagamentoPayer {
public:
    FluxoPayer(TelaPayer& tela, ComprovantesTef& comprovantes, data::Connection& shared,
               const platform::Clock& clock, bool perguntar_segunda_via)
        : tela_(tela), comprovantes_(comprovantes), shared_(shared), clock_(clock),
          perguntar_segunda_via_(perguntar_segunda_via) {}

    void efetuar_pagamento_payer(TTEF_PAYER_Req& req) override;

private:
    TelaPayer& tela_;
    ComprovantesTef& comprovantes_;
    data::Connection& shared_;
    const platform::Clock& clock_;
    bool perguntar_segunda_via_;
};

} // namespace kv::payments
