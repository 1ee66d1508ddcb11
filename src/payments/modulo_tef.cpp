/*
 * Answers the card interface's callbacks for ModuloTef. Prompts, messages and QR codes go to the
 * TelasTef window when one is set, and confirmations go to the operator alerts; every step is
 * logged with a "TEF: " prefix. Three flags carry the outcome back to the caller: executado_ (an
 * operation ended), tefCanceladoPeloOperador_ (the operator backed out of a menu, field or
 * supervisor check) and trans_tef_Confirmada_ (a wait passed without a cancel). The callbacks only
 * ever set executado_ and trans_tef_Confirmada_, so iniciar_operacao must run before each
 * operation to clear them.
 */
#include "payments/modulo_tef.h"

#include "core/numbers.h"

namespace kv::payments {

void ModuloTef::iniciar_operacao()
{
    executado_ = false;
    tefCanceladoPeloOperador_ = false;
    trans_tef_Confirmada_ = false;
}

bool ModuloTef::transacao_pendente(const QString& texto, const RespostaTef& resposta)
{
    gravar_log(QStringLiteral("Transação Pendente: ") + texto);
    // When the interface's text is empty, the dialog falls back to the response's operator text.
    // Answering yes prints both receipt copies before confirming.
    const QString detalhe = texto.isEmpty() ? resposta.texto_operador : texto;
    const bool confirmar = s_.alerts.ask(QStringLiteral("Transação Pendente\r\n") + detalhe +
                                         QStringLiteral("\r\n\r\nConfirmar ?"));
    if (confirmar)
        imprimir_comprovantes(resposta);
    return confirmar;
}

bool ModuloTef::aguardando_operacao(const QString& operacao)
{
    gravar_log(QStringLiteral("Aguardando: ") + operacao);
    // Pumping the window's events lets a cancel key pressed during the wait be seen. A pending
    // cancel is consumed and reported as true; otherwise the wait counts as confirmed.
    if (telas_)
        telas_->processar_eventos();
    if (tefCanceladoPeloOperador_) {
        tefCanceladoPeloOperador_ = false;
        return true;
    }
    trans_tef_Confirmada_ = true;
    return false;
}

void ModuloTef::exibir_mensagem(const QString& texto, DestinoMensagem, int tempo_exibicao)
{
    // With no window the message is dropped, and the destination is never used. Only a positive
    // time with non-empty text gives a timed alert; everything else, including an empty text, goes
    // to the plain message.
    if (!telas_)
        return;
    if (tempo_exibicao > 0 && !texto.isEmpty())
        telas_->alerta_temporizado(texto, tempo_exibicao);
    else
        telas_->mensagem(texto);
}

int ModuloTef::perguntar_menu(const QString& titulo, const QStringList& opcoes)
{
    gravar_log(QStringLiteral("Menu: ") + titulo + QStringLiteral(" [") + opcoes.join(QStringLiteral("|")) +
               QStringLiteral("]"));
    // An empty menu or a missing window returns -1 without marking a cancel. Only a negative
    // choice made in the window sets the cancel flag.
    if (opcoes.isEmpty() || !telas_)
        return -1;
    const int escolha = telas_->menu(titulo, opcoes);
    if (escolha < 0)
        tefCanceladoPeloOperador_ = true;
    return escolha;
}

std::optional<QString> ModuloTef::perguntar_campo(const PerguntaCampo& pergunta)
{
    // The question only: answers may be passwords or card data.
    gravar_log(QStringLiteral("Campo: ") + pergunta.pergunta);
    // Any validation other than Nenhuma is treated as a supervisor check rather than as a field to
    // type.
    if (pergunta.validacao != PerguntaCampo::Validacao::Nenhuma) {
        // The interface asks who authorises: a supervisor proves it with his
        // own password, never by the name of whoever passed last.
        data::OperatorSession* sessao = s_.sessao ? s_.sessao() : nullptr;
        // A missing session provider, no logged-in session and a refused access all count as the
        // operator cancelling.
        if (!sessao || !sessao->verifica_acesso(kAcessoSenhaTef)) {
            tefCanceladoPeloOperador_ = true;
            return std::nullopt;
        }
        // On success the answer is the session's nomequemfez(), not text typed at this prompt.
        return sessao->nomequemfez();
    }
    if (!telas_)
        return std::nullopt;
    std::optional<QString> resposta = telas_->campo(pergunta);
    if (!resposta)
        tefCanceladoPeloOperador_ = true;
    return resposta;
}

void ModuloTef::exibir_qrcode(const QString& texto)
{
    // Mode 4 prints the code instead of showing it and skips an empty text. Other modes pass even
    // an empty text on to the window, if there is one.
    if (opcoes_.modo_qrcode == 4) {
        if (!texto.isEmpty())
            s_.comprovantes.imprimir_qrcode(texto);
        return;
    }
    if (telas_)
        telas_->qrcode(texto);
}

void ModuloTef::operacao_finalizada(const RespostaTef& r)
{
    // The operation is marked done whatever its outcome, before anything is logged.
    executado_ = true;
    gravar_log(kFimDaOperacao);
    gravar_log(QStringLiteral("Sucesso: ") + (r.sucesso ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
    gravar_log(QStringLiteral("Resultado: ") + r.texto_operador);
    // Card details are logged only when there is an amount; a tipo_cartao of 1 logs as credit and
    // any other value as debit.
    if (r.valor > 0) {
        gravar_log(QStringLiteral("Rede: ") + r.rede + QStringLiteral(" - NSU: ") + r.nsu +
                   QStringLiteral(" - Parcelas: ") + QString::number(r.parcelas) + QStringLiteral(" - ") +
                   (r.tipo_cartao == 1 ? QStringLiteral("Crédito") : QStringLiteral("Debito")) +
                   QStringLiteral(" - Valor: ") + core::format_number(r.valor, core::NumberRule::Dec2));
        gravar_log(QStringLiteral("- PWINFO_REQNUM: ") + r.numero_requisicao);
    }
    // A transaction left pending is resolved by the operator's answer to
    // transacao_pendente, so the text names no outcome of its own.
    if (!r.sucesso && r.texto_operador.contains(QStringLiteral("PENDENTE"))) {
        s_.alerts.beep();
        s_.alerts.message(r.texto_operador);
    }
}

void ModuloTef::transacao_finalizada(const RespostaTef& r)
{
    // Only a CNC header, or an ADM that succeeded, marks the operation done here; other headers
    // rely on operacao_finalizada.
    if (r.cabecalho == QStringLiteral("CNC") || (r.cabecalho == QStringLiteral("ADM") && r.sucesso))
        executado_ = true;
}

void ModuloTef::gravar_log(const QString& linha)
{
    s_.log.gravar_log(QStringLiteral("TEF: ") + linha);
}

void ModuloTef::imprimir_comprovantes(const RespostaTef& r)
{
    // The second-copy question is passed only when the option is on, and an empty string
    // otherwise.
    s_.comprovantes.imprimir_vias(r.via_estabelecimento, r.via_cliente,
                                  opcoes_.perguntar_segunda_via ? kPerguntaSegundaVia : QString());
}

} // namespace kv::payments
