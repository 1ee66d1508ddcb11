#pragma once
// The terminal's card interface, built once at start: its settings, the
// client (the library's adapter, or one that says it is missing), the
// device module that answers its callbacks, and the flows the payment
// screen and the utilities menu run over it.

#include "data/operators/operator_session.h"
#include "log/kv_log.h"
#include "payments/comprovantes_tef.h"
#include "payments/configuracao_tef.h"
#include "payments/canal_payer_http.h"
#include "payments/fluxo_paygo.h"
#include "payments/fluxo_payer.h"
#include "payments/operacao_payer.h"
#include "payments/modulo_tef.h"
#include "platform/clock.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kv::payments {

struct TerminalTef {
    data::Connection& local;
    data::Connection& shared;
    platform::Alerts& alerts;
    const app::KvLog& log;
    const platform::Clock& clock;
    platform::TextPrinter& printer;
    platform::DataFolderFiles& arquivos;
    QString pasta_terminal;
    std::function<data::OperatorSession*()> sessao;
};

class CartaoDoTerminal {
public:
    CartaoDoTerminal(TerminalTef terminal, std::unique_ptr<CardTefApi> api);
    ~CartaoDoTerminal();

    // `path`.`paygotef`.
    bool em_uso() const { return config_.usar; }
    // Start-up: the client started and the transactions it left pending
    // resolved, unless the pin pad belongs to the PIX display.
    void iniciar();
    // The window the payment screens open over.
    void set_janela(QWidget* janela) { janela_ = janela; }

    // For the dispatcher; none when the terminal takes no cards by TEF.
    PagamentoCartao* pagamento();
    // The gateway client's payments (forms of action 8).
    PagamentoPayer* pagamento_payer() { return &fluxo_payer_; }
    // `SA_administrativopaygo`.
    void administrativo();
    // `SA_Cancelar_tef_paygo`: the recorded payment of that NSU; true when
    // the interface cancelled it.
    bool cancelar(const QString& nsu, const QString& autorizacao, const QString& rede, double valor);
    // `cancelar_pagamento_payer` of a gateway payment made now.
    bool cancelar_payer(const QString& idPayer, const QString& autorizacao, const QString& forma, double valor);

private:
    class Tela;
    class TelaGateway;

    TerminalTef t_;
    ConfiguracaoTerminalTef config_;
    std::unique_ptr<CardTefApi> api_;
    ComprovantesTef comprovantes_;
    ModuloTef modulo_;
    std::unique_ptr<Tela> tela_;
    FluxoPaygo fluxo_;
    QWidget* janela_ = nullptr;
    CanalPayerHttp canal_payer_;
    ClientePayer cliente_payer_;
    OperacaoPayer operacao_payer_;
    std::unique_ptr<TelaGateway> tela_payer_;
    FluxoPayer fluxo_payer_;
};

} // namespace kv::payments
