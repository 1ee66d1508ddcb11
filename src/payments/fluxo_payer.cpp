#include "payments/fluxo_payer.h"

#include "payments/modulo_tef.h"
#include "payments/registro_tef.h"
#include "payments/tef_paygo.h"

namespace kv::payments {

void FluxoPayer::efetuar_pagamento_payer(TTEF_PAYER_Req& req)
{
    tela_.executar(req);
    const TTEF_PAYER_Resp& r = req.Retorno_TEF;
    if (r.statusTransaction != kAprovada)
        return;
    // The gateway sends the amount as a JSON number; one it cannot give
    // is the amount asked for.
    bool numero = false;
    double valor = r.value.toDouble(&numero);
    if (!numero)
        valor = req.Requisicao_valor;
    gravar_tef(shared_, registro_aprovado(r, r.idPayer, valor, kOperacaoPayer), clock_.now());
    comprovantes_.imprimir_vias(r.reducedShopPaymentReceipt, r.reducedCustomerPaymentReceipt,
                                perguntar_segunda_via_ ? kPerguntaSegundaVia : QString());
}

} // namespace kv::payments
