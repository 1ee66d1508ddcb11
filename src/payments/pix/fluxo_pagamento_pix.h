#pragma once

// One PIX charge or refund while its screen is open: creates the charge,
// polls it until it is paid, removed or out of time, lets the operator retry
// or cancel, records the received PIX; or requests and follows the refund of
// a received PIX. Everything runs on the caller's thread from the timers'
// events, so calls to the provider never overlap.

#include "data/connection.h"
#include "payments/pagamento_pix.h"
#include "payments/pix/api_pix.h"
#include "payments/pix/configuracao_pix.h"
#include "payments/pix/temporizadores_pix.h"
#include "payments/pix/visor_pix.h"
#include "platform/alerts.h"
#include "platform/clock.h"

#include <optional>

namespace kv::payments {

// Queries the polling makes before it stops and offers the retry.
inline constexpr int kConsultasAntesDoRetry = 36;

class FluxoPagamentoPix {
public:
    struct Servicos {
        ApiPix& api;
        data::Connection& dados;  // the shop's: `pix` rows
        platform::Alerts& alertas;
        const platform::Clock& relogio;
        TemporizadoresPix& temporizadores;
    };

    FluxoPagamentoPix(Servicos servicos, ConfiguracaoPix config);
    FluxoPagamentoPix(const FluxoPagamentoPix&) = delete;
    FluxoPagamentoPix& operator=(const FluxoPagamentoPix&) = delete;

    // Creates the charge of the request with a fresh txid. False, with the
    // provider's problem shown, when it was not created.
    bool criar_cobranca(TPIX_Req& req, const std::optional<DevedorPix>& devedor);

    // The screen is up: shows the QR code and starts the clocks.
    void iniciar_pagamento(VisorPix& visor);
    // Refund of a received PIX of `valor` (text as stored; a refund of an
    // amount that does not read is refused, never sent as 0).
    void iniciar_devolucao(VisorPix& visor, const QString& e2e, const QString& valor);

    void tentar_novamente();  // ENTER
    void cancelar();          // ESC

    const TPIX_Req& pedido() const { return req_; }
    bool aprovado() const { return req_.Retorno_PIX.statusTransaction == QLatin1String("APPROVED"); }
    bool devolvido() const { return req_.Retorno_PIX.StatusDevolucao == 2; }
    bool modo_devolucao() const { return devolucao_; }

private:
    void disparar(TemporizadorPix temporizador);
    void segundo_passado();
    void consulta_periodica();
    void consulta_devolucao();
    void expirar();
    // False when the query failed (then Emerro is set and the error shown).
    bool consultar_cobranca();
    bool consultar_devolucao();
    bool solicitar_devolucao();
    void mostrar_status();
    void aprovar();
    void retomar_consultas();
    void parar_consultas();
    void encerrar();

    Servicos s_;
    ConfiguracaoPix config_;
    TPIX_Req req_;
    VisorPix* visor_ = nullptr;
    int tempo_ = 0;
    bool devolucao_ = false;
    bool devolucaoAceita_ = false;
    bool encerrado_ = false;
    QString e2eDevolvido_;
    double valorDevolucao_ = 0;
    QString horarioPagamento_;
};

} // namespace kv::payments
