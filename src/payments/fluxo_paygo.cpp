/*
 * Runs a card payment through the screen. On approval it writes the tef row, prints the receipts
 * and stores them. confirmar_pagamento_paygo later confirms or reverses the payment by finding its
 * response among those of the interface's last operation.
 */
#include "payments/fluxo_paygo.h"

#include "payments/registro_tef.h"

namespace kv::payments {

void FluxoPaygo::efetuar_pagamento_paygo(TTEF_PAYGO_Req& req)
{
    tela_.executar(req);
    const TTEF_PAYGO_Resp& r = req.Retorno_TEF;
    if (r.statusTransaction != kAprovada)
        return;
    gravar_tef(shared_, registro_aprovado(r, r.idPaygo, req.Requisicao_valor, kOperacaoPaygo), clock_.now());

    ComprovantesTef& comprovantes = modulo_.comprovantes();
    comprovantes.imprimir_vias(r.reducedShopPaymentReceipt, r.reducedCustomerPaymentReceipt,
                               modulo_.opcoes().perguntar_segunda_via ? kPerguntaViaCliente : QString());
    // A storage failure is only logged; the payment and its tef row stand.
    if (!comprovantes.guardar(r.idPaygo, r.reducedShopPaymentReceipt, r.reducedCustomerPaymentReceipt))
        modulo_.gravar_log(QStringLiteral("Comprovantes não gravados: NSU ") + r.idPaygo);
}

void FluxoPaygo::confirmar_pagamento_paygo(const TTEF_PAYGO_Req& req, bool confirmar)
{
    // Only the last operation's responses are searched, so if another operation ran in between, no
    // response matches and nothing is confirmed.
    for (const RespostaTef& resposta : modulo_.api().respostas()) {
        if (resposta.nsu == req.Retorno_TEF.idPaygo && resposta.pede_confirmacao) {
            modulo_.api().confirmar(resposta, confirmar);
            return;
        }
    }
}

} // namespace kv::payments
