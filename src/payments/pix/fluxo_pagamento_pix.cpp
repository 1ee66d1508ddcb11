/*
 * Runs one PIX charge or one refund on a VisorPix screen driven by timers. criar_cobranca must
 * come first: it creates the charge and keeps the request in req_. iniciar_pagamento then shows
 * the QR code and arms a one-second clock and a two-second poll, whose ticks arrive through
 * disparar. Polling, expiry, retry and cancel update req_.Retorno_PIX and let mostrar_status
 * choose the screen and, for a completed charge, call aprovar. iniciar_devolucao instead requests
 * a refund and polls its status, and encerrar ends either flow and silences later ticks.
 */
#include "payments/pix/fluxo_pagamento_pix.h"

#include "payments/pix/br_code.h"
#include "payments/pix/mensagens_api_pix.h"
#include "payments/pix/registro_pix.h"

#include <QRandomGenerator>

namespace kv::payments {

namespace {

// Timer intervals are in milliseconds; the Aviso constants are the seconds a timed notice stays
// up.
constexpr int kSegundo = 1000;
constexpr int kIntervaloConsulta = 2000;
constexpr int kSegundosAvisoCurto = 3;
constexpr int kSegundosAviso = 5;

const QString kCrLf = QStringLiteral("\r\n");

// 32 letters and digits: within the 26 to 35 the PIX API asks of a txid.
QString novo_txid()
{
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString txid;
    for (int i = 0; i < 32; ++i)
        txid += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(int(sizeof alfabeto - 1))]);
    return txid;
}

QString texto_problema(const QString& titulo, const ProblemaPix& problema)
{
    return titulo + kCrLf + problema.titulo + kCrLf + problema.detalhe;
}

} // namespace

FluxoPagamentoPix::FluxoPagamentoPix(Servicos servicos, ConfiguracaoPix config)
    : s_(servicos), config_(std::move(config))
{
    s_.temporizadores.ao_disparar([this](TemporizadorPix temporizador) { disparar(temporizador); });
}

bool FluxoPagamentoPix::criar_cobranca(TPIX_Req& req, const std::optional<DevedorPix>& devedor)
{
    // The working copy starts with an empty return, so no field of an earlier charge survives; req
    // gets this copy back on failure too.
    req_ = req;
    req_.Retorno_PIX = {};
    PedidoCobranca pedido;
    pedido.txid = novo_txid();
    pedido.chave = config_.credenciais.chave;
    pedido.expiracao = config_.expiracaoCobranca;
    pedido.valor = req.Requisicao_valor;
    pedido.devedor = devedor;
    const RespostaPix<CobrancaPix> criada = s_.api.criar_cobranca(pedido);
    if (!criada.ok()) {
        s_.alertas.message_detail(QStringLiteral("Falha ao criar a cobrança PIX"),
                                  criada.problema.json.isEmpty() ? criada.problema.titulo : criada.problema.json);
        req = req_;
        return false;
    }
    TPIX_Resp& r = req_.Retorno_PIX;
    r.TxID = criada.valor->txid;
    r.QRCode = criada.valor->pixCopiaECola;
    // When the provider sends no copy-and-paste text, the BR Code is built locally from the
    // charge's location and the receiver settings.
    if (r.QRCode.isEmpty())
        r.QRCode = br_code_dinamico({criada.valor->location, config_.nomeRecebedor, config_.cidade, config_.cep});
    r.StatusCobranca = codigo_status_cobranca(criada.valor->status);
    r.value = valor_pix(req.Requisicao_valor);
    req = req_;
    return true;
}

void FluxoPagamentoPix::iniciar_pagamento(VisorPix& visor)
{
    visor_ = &visor;
    // tempo_ counts the elapsed seconds shown on screen and starts at zero for each payment.
    tempo_ = 0;
    visor_->mostrar_tempo(tempo_);
    visor_->mostrar_qrcode(req_.Retorno_PIX.QRCode);
    s_.temporizadores.armar(TemporizadorPix::Expiracao, kSegundo);
    s_.temporizadores.armar(TemporizadorPix::Consulta, kIntervaloConsulta);
}

void FluxoPagamentoPix::iniciar_devolucao(VisorPix& visor, const QString& e2e, const QString& valor)
{
    visor_ = &visor;
    devolucao_ = true;
    e2eDevolvido_ = e2e;
    req_.Retorno_PIX.E2E = e2e;
    bool legivel = false;
    valorDevolucao_ = valor.trimmed().toDouble(&legivel);
    if (!legivel || valorDevolucao_ <= 0) {
        s_.alertas.message(QStringLiteral("Valor da devolução inválido: ") + valor);
        encerrar();
        return;
    }
    if (solicitar_devolucao()) {
        // Status polling starts one second after an accepted request, then repeats each second
        // while the refund is in processing.
        s_.temporizadores.esperar(kSegundo);
        s_.temporizadores.armar(TemporizadorPix::Devolucao, kSegundo);
    }
}

void FluxoPagamentoPix::disparar(TemporizadorPix temporizador)
{
    // Ticks that arrive after the flow ended are ignored.
    if (encerrado_)
        return;
    switch (temporizador) {
    case TemporizadorPix::Expiracao: segundo_passado(); break;
    case TemporizadorPix::Consulta: consulta_periodica(); break;
    case TemporizadorPix::Devolucao: consulta_devolucao(); break;
    }
}

void FluxoPagamentoPix::segundo_passado()
{
    visor_->mostrar_tempo(++tempo_);
    // With the default 120-second expiry, the charge expires on tick 121, once tempo_ passes the
    // limit.
    if (tempo_ > config_.expiracaoCobranca)
        expirar();
}

// A charge paid in its last seconds must be recorded, not charged again: it
// is queried once more before the screen gives up, and an active one is
// removed so that it can no longer be paid.
void FluxoPagamentoPix::expirar()
{
    parar_consultas();
    if (!consultar_cobranca()) {
        // Not knowing whether it was paid, the screen stays with retry and cancel.
        mostrar_status();
        return;
    }
    // A failed removal is followed by a new query, since removal is refused once the charge is
    // paid.
    if (req_.Retorno_PIX.StatusCobranca == 1 && !s_.api.remover_cobranca(req_.Retorno_PIX.TxID).ok())
        consultar_cobranca();
    if (req_.Retorno_PIX.StatusCobranca == 2) {
        mostrar_status();
        return;
    }
    visor_->aviso_temporizado(QStringLiteral("COBRANÇA EXPIRADA!, Reinicie o pagamento!"), kSegundosAvisoCurto);
    encerrar();
}

void FluxoPagamentoPix::consulta_periodica()
{
    // The poll is one-shot: it is re-armed below only while the charge stays active and the query
    // limit is not reached.
    s_.temporizadores.parar(TemporizadorPix::Consulta);
    if (req_.Retorno_PIX.TxID.isEmpty()) {
        visor_->aviso_temporizado(QStringLiteral("Nenhuma cobrança a ser consultada"), kSegundosAviso);
        return;
    }
    TPIX_Resp& r = req_.Retorno_PIX;
    const bool consultou = consultar_cobranca();
    ++r.QTDEConsultas;
    mostrar_status();
    // Polling stops on a failed query, a flow that mostrar_status just ended, or any status other
    // than active.
    if (!consultou || encerrado_ || r.StatusCobranca != 1)
        return;
    // Past kConsultasAntesDoRetry queries, polling stops and the operator picks retry or cancel,
    // while the expiry clock keeps running.
    if (r.QTDEConsultas <= kConsultasAntesDoRetry) {
        s_.temporizadores.armar(TemporizadorPix::Consulta, kIntervaloConsulta);
    } else {
        visor_->mostrar_mensagem(QStringLiteral("TEMPO EXCEDIDO: QUANDO PAGAMENTO EFETUADO, CLIQUE EM TENTAR NOVAMENTE"));
        visor_->mostrar_botoes();
    }
}

bool FluxoPagamentoPix::consultar_cobranca()
{
    TPIX_Resp& r = req_.Retorno_PIX;
    if (r.TxID.isEmpty()) {
        visor_->aviso_temporizado(QStringLiteral("Nenhum TxID para ser consultado"), kSegundosAviso);
        return false;
    }
    const RespostaPix<CobrancaPix> resposta = s_.api.consultar_cobranca(r.TxID);
    if (!resposta.ok()) {
        // A failed query stops both timers and zeroes the counter and the clock. A retry then gets
        // a full new expiry window and poll count.
        r.Emerro = true;
        parar_consultas();
        r.QTDEConsultas = 0;
        tempo_ = 0;
        s_.alertas.message(texto_problema(QStringLiteral("Erro ao consultar cobrança"), resposta.problema));
        return false;
    }
    r.StatusCobranca = codigo_status_cobranca(resposta.valor->status);
    // E2E and payment time are overwritten only when the answer carries them, so a later answer
    // without them keeps the earlier values.
    if (!resposta.valor->e2e.isEmpty()) {
        r.E2E = resposta.valor->e2e;
        horarioPagamento_ = resposta.valor->horarioPagamento;
    }
    return true;
}

void FluxoPagamentoPix::mostrar_status()
{
    const TPIX_Resp& r = req_.Retorno_PIX;
    // Precedence: a query error first, then any refund status, then the charge status; status 0
    // falls through to "COMUNICANDO...".
    if (r.Emerro) {
        visor_->mostrar_mensagem(QStringLiteral("ERRO AO CONSULTAR"));
        visor_->mostrar_botoes();
    } else if (r.StatusDevolucao == 1) {
        visor_->mostrar_mensagem(QStringLiteral("DEVOLUÇAO PENDENTE"));
    } else if (r.StatusDevolucao == 2) {
        visor_->mostrar_mensagem(QStringLiteral("PAGAMENTO DEVOLVIDO"));
        visor_->fechar_segunda_tela();
        visor_->aviso_temporizado(QStringLiteral("Pagamento Estornado com Sucesso"), kSegundosAviso);
        encerrar();
    } else if (r.StatusDevolucao == 3) {
        visor_->mostrar_mensagem(QStringLiteral("DEVOLUÇÃO NÃO REALIZADA"));
        visor_->mostrar_botoes();
    } else if (r.StatusCobranca == 1) {
        visor_->mostrar_mensagem(QStringLiteral("AGUARDANDO PAGAMENTO"));
    } else if (r.StatusCobranca == 2) {
        visor_->mostrar_mensagem(QStringLiteral("PAGAMENTO FINALIZADO"));
        visor_->fechar_segunda_tela();
        // The payment is recorded before encerrar closes the screen.
        aprovar();
        visor_->aviso_temporizado(QStringLiteral("Pagamento Realizado"), kSegundosAviso);
        encerrar();
    } else if (r.StatusCobranca == 3) {
        visor_->mostrar_mensagem(QStringLiteral("PAGAMENTO CANCELADO"));
    } else if (r.StatusCobranca == 4) {
        visor_->mostrar_mensagem(QStringLiteral("CANCELADO PELO PSP"));
        visor_->mostrar_botoes();
    } else {
        visor_->mostrar_mensagem(QStringLiteral("COMUNICANDO..."));
    }
}

void FluxoPagamentoPix::aprovar()
{
    // Skipped when aprovado() reports the charge approved; otherwise the status is set and the PIX
    // is recorded with its time, txid, amount and E2E.
    if (aprovado())
        return;
    TPIX_Resp& r = req_.Retorno_PIX;
    r.statusTransaction = QStringLiteral("APPROVED");
    r.transactionDateTime = horarioPagamento_;
    gravar_pix_recebido(s_.dados, s_.relogio, horarioPagamento_, r.TxID, req_.Requisicao_valor, r.E2E);
}

void FluxoPagamentoPix::tentar_novamente()
{
    if (encerrado_)
        return;
    if (devolucao_) {
        // A refund already accepted is not requested again; retry then only queries its status.
        if (!devolucaoAceita_ && !solicitar_devolucao())
            return;
        s_.temporizadores.esperar(kSegundo);
        consulta_devolucao();
        return;
    }
    // Clears the error so that mostrar_status no longer shows it, then restarts both timers.
    req_.Retorno_PIX.Emerro = false;
    visor_->mostrar_mensagem(QStringLiteral("CONSULTANDO..."));
    retomar_consultas();
}

void FluxoPagamentoPix::cancelar()
{
    if (encerrado_)
        return;
    // A refund, or a charge that is no longer active, has nothing to remove, so the screen simply
    // closes.
    if (devolucao_ || req_.Retorno_PIX.StatusCobranca != 1) {
        encerrar();
        return;
    }
    parar_consultas();
    // Queried first so that a payment that just arrived is recorded by mostrar_status instead of
    // being cancelled.
    if (consultar_cobranca() && req_.Retorno_PIX.StatusCobranca == 2) {
        s_.alertas.message(QStringLiteral("Cobrança já foi PAGA. Impossível cancelar"));
        mostrar_status();
        return;
    }
    // Declining the confirmation resumes polling where it stopped.
    if (!s_.alertas.ask(QStringLiteral("Deseja realmente Cancelar a Cobrança?"))) {
        retomar_consultas();
        return;
    }
    if (!s_.api.remover_cobranca(req_.Retorno_PIX.TxID).ok()) {
        // Removal is refused once the charge is paid: polling finds it.
        s_.alertas.message(QStringLiteral("Falha ao Cancelar"));
        retomar_consultas();
        return;
    }
    // After one second the charge is queried once more, to show its final status before closing.
    s_.temporizadores.esperar(kSegundo);
    if (consultar_cobranca())
        mostrar_status();
    s_.alertas.message(QStringLiteral("Cobrança cancelada com sucesso"));
    visor_->fechar_segunda_tela();
    encerrar();
}

bool FluxoPagamentoPix::solicitar_devolucao()
{
    const RespostaPix<DevolucaoPix> pedida =
        s_.api.solicitar_devolucao(e2eDevolvido_, e2eDevolvido_, valorDevolucao_, QStringLiteral("Estorno de Venda"));
    if (!pedida.ok()) {
        s_.alertas.message(texto_problema(QStringLiteral("Erro ao solicitar devolução"), pedida.problema));
        visor_->mostrar_botoes();
        return false;
    }
    // Marks the request as accepted, so tentar_novamente only queries from now on.
    devolucaoAceita_ = true;
    req_.Retorno_PIX.StatusDevolucao = codigo_status_devolucao(pedida.valor->status);
    return true;
}

void FluxoPagamentoPix::consulta_devolucao()
{
    s_.temporizadores.parar(TemporizadorPix::Devolucao);
    if (!consultar_devolucao())
        return;
    mostrar_status();
    // Polling continues every second only while the refund is in processing (status 1).
    if (!encerrado_ && req_.Retorno_PIX.StatusDevolucao == 1)
        s_.temporizadores.armar(TemporizadorPix::Devolucao, kSegundo);
}

bool FluxoPagamentoPix::consultar_devolucao()
{
    TPIX_Resp& r = req_.Retorno_PIX;
    if (e2eDevolvido_.isEmpty()) {
        visor_->aviso_temporizado(QStringLiteral("Nenhum pagamento a ser consultado (E2E)"), kSegundosAviso);
        return false;
    }
    const RespostaPix<DevolucaoPix> resposta = s_.api.consultar_devolucao(e2eDevolvido_, e2eDevolvido_);
    if (!resposta.ok()) {
        s_.alertas.message(texto_problema(QStringLiteral("Erro ao consultar devolucao"), resposta.problema));
        visor_->mostrar_botoes();
        return false;
    }
    r.StatusDevolucao = codigo_status_devolucao(resposta.valor->status);
    return true;
}

void FluxoPagamentoPix::retomar_consultas()
{
    s_.temporizadores.armar(TemporizadorPix::Expiracao, kSegundo);
    s_.temporizadores.armar(TemporizadorPix::Consulta, kIntervaloConsulta);
}

void FluxoPagamentoPix::parar_consultas()
{
    s_.temporizadores.parar(TemporizadorPix::Expiracao);
    s_.temporizadores.parar(TemporizadorPix::Consulta);
}

void FluxoPagamentoPix::encerrar()
{
    // Idempotent: mostrar_status, expirar and cancelar may each reach it, but the timers stop and
    // the screen closes only once.
    if (encerrado_)
        return;
    encerrado_ = true;
    parar_consultas();
    s_.temporizadores.parar(TemporizadorPix::Devolucao);
    visor_->fechar();
}

} // namespace kv::payments
