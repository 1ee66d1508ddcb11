/*
 * Drives one gateway payment through ClientePayer. preparar fills in the form's codes and logs in,
 * enviar_pagamento sends the command, consultar is polled until estado leaves Pendente, and
 * cancelar_pendente targets the idPayer and authorizerId last received.
 */
#include "payments/operacao_payer.h"

#include "payments/mensagens_payer.h"
#include "payments/tef_paygo.h"

namespace kv::payments {

void OperacaoPayer::preparar(TTEF_PAYER_Req& req)
{
    const auto forma = shared_.query_row(
        QStringLiteral("select TEF_PAYER_paymentMethod, TEF_PAYER_paymentType, TEF_PAYER_paymentMethodSubType "
                       "from formas where descricao=?"),
        {req.Forma_Pagamento});
    // If no form matches, the request keeps the codes it had.
    if (forma) {
        req.Requisicao_paymentMethod = forma->toInt(QStringLiteral("tef_payer_paymentmethod"));
        req.Requisicao_paymentType = forma->toInt(QStringLiteral("tef_payer_paymenttype"));
        req.Requisicao_paymentMethodSubType = forma->toInt(QStringLiteral("tef_payer_paymentmethodsubtype"));
    }
    cliente_.login_payer();
}

bool OperacaoPayer::enviar_pagamento(TTEF_PAYER_Req& req)
{
    // Clears the previous outcome so that polls of this payment never see an old status.
    req.Retorno_TEF = {};
    req.executado = cliente_.enviar(comando_pagamento(req));
    req.Resposta = req.executado ? QString() : kProblemasConexaoPayer;
    return req.executado;
}

OperacaoPayer::Estado OperacaoPayer::consultar(TTEF_PAYER_Req& req)
{
    if (std::optional<TTEF_PAYER_Resp> r = cliente_.resposta())
        req.Retorno_TEF = *r;
    return estado(req.Retorno_TEF);
}

bool OperacaoPayer::cancelar_pendente(const TTEF_PAYER_Req& req)
{
    return cliente_.enviar(comando_cancelamento(req.Retorno_TEF.idPayer, req.Retorno_TEF.authorizerId));
}

OperacaoPayer::Estado OperacaoPayer::estado(const TTEF_PAYER_Resp& r)
{
    // An empty status, meaning nothing has arrived yet, counts as pending, and any status not
    // recognised falls through to Recusado.
    if (r.statusTransaction.isEmpty() || r.statusTransaction == kPendente)
        return Estado::Pendente;
    if (r.statusTransaction == kAprovada)
        return Estado::Aprovado;
    if (r.statusTransaction == kCancelada)
        return Estado::Cancelado;
    return Estado::Recusado;
}

} // namespace kv::payments
