/*
 * Runs card operations on the ModuloTef's CardTefApi, passing the module in as the callback sink.
 * Every operation first calls iniciar_operacao to reset the module's flags, then checks that the
 * api is initialised. Failures are reported through the request (Retorno_TEF or Resposta) instead
 * of being thrown. preparar reads the form's codes and the control number; pagar turns the request
 * into a PedidoPagamentoTef and maps an approval through retorno_aprovado.
 */
#include "payments/operacao_paygo.h"

namespace kv::payments {

namespace {

// Values outside the interface's tables are sent as undefined.
int no_intervalo(int valor, int maximo)
{
    // The range includes zero: no_intervalo(7, 6) gives 0, no_intervalo(-1, 4) gives 0 and
    // no_intervalo(3, 4) gives 3.
    return valor >= 0 && valor <= maximo ? valor : 0;
}

} // namespace

void OperacaoPaygo::preparar(TTEF_PAYGO_Req& req)
{
    const auto forma = shared_.query_row(
        QStringLiteral("select TEF_PAYGO_Modalidade, TEF_PAYGO_Tipocartao, TEF_PAYGO_ModFinanciamento, "
                       "TEF_PAYGO_autorizador from formas where descricao=?"),
        {req.Forma_Pagamento});
    // If no form matches, the codes and the authoriser keep their previous values.
    if (forma) {
        req.Requisicao_modalidade = forma->toInt(QStringLiteral("tef_paygo_modalidade"));
        req.Requisicao_Tipocartao = forma->toInt(QStringLiteral("tef_paygo_tipocartao"));
        req.Requisicao_ModFinanciamento = forma->toInt(QStringLiteral("tef_paygo_modfinanciamento"));
        req.Requisicao_autorizador = forma->toString(QStringLiteral("tef_paygo_autorizador"));
    }
    // A sequence that is not a number, or is zero or negative, gives the control number "1".
    const int sequencial = shared_.scalar(QStringLiteral("select CUPOM_Numero_sequencial from sistema")).toInt();
    req.nro_controle = QString::number(sequencial > 0 ? sequencial : 1);
}

bool OperacaoPaygo::pagar(TTEF_PAYGO_Req& req)
{
    modulo_.iniciar_operacao();
    req.Retorno_TEF = {};
    CardTefApi& api = modulo_.api();
    // When the interface is not running, the attempt is still marked executado, with a rejection
    // that carries the api's own reason.
    if (!api.inicializado()) {
        req.Retorno_TEF.statusTransaction = kRejeitada;
        req.Retorno_TEF.rejectionInfo = api.motivo();
        req.executado = true;
        return false;
    }
    PedidoPagamentoTef pedido;
    pedido.identificador = req.nro_controle;
    pedido.valor = req.Requisicao_valor;
    pedido.modalidade = no_intervalo(req.Requisicao_modalidade, 4);
    pedido.tipo_cartao = no_intervalo(req.Requisicao_Tipocartao, 6);
    pedido.financiamento = no_intervalo(req.Requisicao_ModFinanciamento, 5);
    pedido.documento_fiscal = req.Requisicao_documentNumber;
    pedido.autorizador = req.Requisicao_autorizador;
    // The whole dialogue with the operator runs inside this call, through modulo_'s callbacks.
    const std::optional<RespostaTef> resposta = api.pagar(pedido, modulo_);
    req.executado = true;
    // Approval needs both success and a non-empty NSU; a success without an NSU is recorded as a
    // rejection with the operator text.
    if (resposta && resposta->sucesso && !resposta->nsu.isEmpty()) {
        req.Retorno_TEF = retorno_aprovado(*resposta, req.Requisicao_documentNumber);
        return true;
    }
    req.Retorno_TEF.statusTransaction = kRejeitada;
    // When there was no response at all, the reason comes from the api instead.
    req.Retorno_TEF.rejectionInfo = resposta ? resposta->texto_operador : api.motivo();
    return false;
}

bool OperacaoPaygo::cancelar(TTEF_PAYGO_Req& req, const PedidoCancelamentoTef& pedido)
{
    modulo_.iniciar_operacao();
    CardTefApi& api = modulo_.api();
    // The cancellation is attempted only when the interface is initialised.
    const bool cancelado = api.inicializado() && api.cancelar(pedido, modulo_);
    req.executado = true;
    req.Resposta = cancelado ? kCancelado : kNaoCancelado;
    // After a cancellation, the receipts of every response the api holds are printed, with no
    // second-copy question passed.
    if (cancelado)
        for (const RespostaTef& r : api.respostas())
            modulo_.comprovantes().imprimir_vias(r.via_estabelecimento, r.via_cliente);
    return cancelado;
}

void OperacaoPaygo::administrativo()
{
    modulo_.iniciar_operacao();
    CardTefApi& api = modulo_.api();
    if (!api.inicializado()) {
        modulo_.alerts().beep();
        modulo_.alerts().message(api.motivo());
        return;
    }
    // Errors are the interface's to show; its receipts print all the same.
    api.administrativo(modulo_);
    // Both copies of each response are printed directly, shop copy first, with no question asked.
    for (const RespostaTef& r : api.respostas()) {
        modulo_.comprovantes().imprimir(r.via_estabelecimento);
        modulo_.comprovantes().imprimir(r.via_cliente);
    }
}

TTEF_PAYGO_Resp retorno_aprovado(const RespostaTef& r, const QString& documento)
{
    TTEF_PAYGO_Resp retorno;
    // The timestamp is stored as text in day/month/year order with seconds.
    retorno.transactionDateTime = r.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    retorno.idPaygo = r.nsu;
    retorno.value = r.valor_total;
    retorno.acquirer = r.rede;
    // The raw value of informacao_42 becomes the payment type.
    retorno.paymentType = r.informacao_42;
    retorno.flag = r.bandeira;
    retorno.authorizerId = r.autorizacao;
    retorno.documentNumber = documento;
    retorno.statusTransaction = kAprovada;
    retorno.reducedShopPaymentReceipt = r.via_estabelecimento;
    retorno.reducedCustomerPaymentReceipt = r.via_cliente;
    return retorno;
}

} // namespace kv::payments
