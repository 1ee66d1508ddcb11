#pragma once
// The terminal's side of the card interface's dialogue: it answers the nine
// callbacks through the windows of the screen in front (TelasTef) and the
// operator's alerts, and keeps the flags the payment screen watches.

#include "data/operators/operator_session.h"
#include "log/kv_log.h"
#include "payments/card_tef_api.h"
#include "payments/comprovantes_tef.h"
#include "payments/telas_tef.h"
#include "platform/alerts.h"

#include <functional>

namespace kv::payments {

inline const QString kPerguntaSegundaVia =
    QStringLiteral("Deseja imprimir mais uma via do comprovante de Pagamento?");
inline const QString kPerguntaViaCliente = QStringLiteral("Deseja imprimir via do cliente?");
inline const QString kFimDaOperacao = QStringLiteral("------ Fim da Operação ------");

// The operations the interface guards with the manager's or the merchant's
// password (cancellations, reversals) are those of the completed-sales
// browser, and need its access code.
inline constexpr int kAcessoSenhaTef = data::codigo_acesso::VendasRealizadas;

struct ServicosModuloTef {
    ComprovantesTef& comprovantes;
    platform::Alerts& alerts;
    const app::KvLog& log;
    // Who is at the counter; none before the log-in.
    std::function<data::OperatorSession*()> sessao;
};

struct OpcoesModuloTef {
    int modo_qrcode = 1;                // `path`.`paygoqrcode`; 4: printed
    bool perguntar_segunda_via = false; // `path`.`perguntar_segunda_via_payer`
};

class ModuloTef final : public CallbacksTef {
public:
    ModuloTef(CardTefApi& api, ServicosModuloTef servicos, OpcoesModuloTef opcoes)
        : api_(api), s_(servicos), opcoes_(opcoes) {}

    CardTefApi& api() { return api_; }
    const OpcoesModuloTef& opcoes() const { return opcoes_; }
    ComprovantesTef& comprovantes() { return s_.comprovantes; }
    platform::Alerts& alerts() { return s_.alerts; }

    // The screen in front while an operation runs; none between operations.
    void set_telas(TelasTef* telas) { telas_ = telas; }
    // A new operation: its flags cleared.
    void iniciar_operacao();

    bool executado() const { return executado_; }
    bool cancelado_pelo_operador() const { return tefCanceladoPeloOperador_; }
    void set_cancelado_pelo_operador() { tefCanceladoPeloOperador_ = true; }
    bool trans_tef_confirmada() const { return trans_tef_Confirmada_; }

    bool transacao_pendente(const QString& texto, const RespostaTef& resposta) override;
    bool aguardando_operacao(const QString& operacao) override;
    void exibir_mensagem(const QString& texto, DestinoMensagem destino, int tempo_exibicao) override;
    int perguntar_menu(const QString& titulo, const QStringList& opcoes) override;
    std::optional<QString> perguntar_campo(const PerguntaCampo& pergunta) override;
    void exibir_qrcode(const QString& texto) override;
    void operacao_finalizada(const RespostaTef& resposta) override;
    void transacao_finalizada(const RespostaTef& resposta) override;
    void gravar_log(const QString& linha) override;

    // Both copies of a response: the shop's, then the customer's (asked
    // first when the terminal says so).
    void imprimir_comprovantes(const RespostaTef& resposta);

private:
    CardTefApi& api_;
    ServicosModuloTef s_;
    OpcoesModuloTef opcoes_;
    TelasTef* telas_ = nullptr;
    bool executado_ = false;
    bool tefCanceladoPeloOperador_ = false;
    bool trans_tef_Confirmada_ = false;
};

} // namespace kv::payments
