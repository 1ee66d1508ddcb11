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
    RegistroTef registro;
    registro.dh = hora_transacao(r.transactionDateTime);
    registro.nsu = r.idPayer;
    // The gateway sends the amount as a JSON number; one it cannot give
    // is the amount asked for.
    bool numero = false;
    registro.valor = r.value.toDouble(&numero);
    if (!numero)
        registro.valor = req.Requisicao_valor;
    registro.rede = r.acquirer;
    registro.tipo_pagamento = r.paymentType;
    registro.bandeira = r.flag;
    registro.autorizacao = r.authorizerId;
    registro.documento = r.documentNumber;
    registro.operacao = kOperacaoPayer;
    gravar_tef(shared_, registro, clock_.now());
    comprovantes_.imprimir_vias(r.reducedShopPaymentReceipt, r.reducedCustomerPaymentReceipt,
                                perguntar_segunda_via_ ? kPerguntaSegundaVia : QString());
}

} // namespace kv::payments
