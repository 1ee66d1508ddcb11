/*
 * Entry point for PIX payments and refunds on the terminal. Each call reads the PIX settings,
 * builds a fresh API client, Qt timers and payment flow on the stack, and runs the modal PIX
 * screen over them. All of these are destroyed when the call returns. A payment's outcome reaches
 * the caller by copying the flow's request back into req.
 */
#include "payments/screens/pix/pagamento_pix_terminal.h"

#include "payments/pix/cliente_api_pix.h"
#include "payments/pix/registro_pix.h"
#include "payments/screens/pix/temporizadores_qt.h"

#include <stdexcept>

namespace kv::payments {

PagamentoPixTerminal::PagamentoPixTerminal(data::Connection& local, data::Connection& dados,
                                           platform::Alerts& alertas, const platform::Clock& relogio,
                                           ImprimirRelatorioPix imprimir, QWidget* janela)
    : local_(local), dados_(dados), alertas_(alertas), relogio_(relogio), imprimir_(std::move(imprimir)),
      janela_(janela)
{
}

std::optional<ConfiguracaoPix> PagamentoPixTerminal::configuracao()
{
    // A runtime_error while reading the settings is shown and treated like having no
    // configuration.
    try {
        auto config = ler_configuracao_pix(local_);
        if (!config)
            alertas_.message(QStringLiteral("PIX não configurado neste terminal"));
        return config;
    } catch (const std::runtime_error& erro) {
        alertas_.message(QString::fromUtf8(erro.what()));
        return std::nullopt;
    }
}

void PagamentoPixTerminal::SA_Efetuar_Pagamento_PIX(TPIX_Req& req)
{
    // The outcome is cleared first, so an early return leaves an empty result rather than an
    // earlier one.
    req.Retorno_PIX = {};
    const auto config = configuracao();
    if (!config)
        return;
    ClienteApiPix api(*config);
    TemporizadoresQt temporizadores;
    FluxoPagamentoPix fluxo({api, dados_, alertas_, relogio_, temporizadores}, *config);
    // When the charge cannot be created, no screen opens and req keeps the cleared outcome.
    if (!fluxo.criar_cobranca(req, devedor_da_venda(dados_, req.cod_cliente)))
        return;
    Tfrmpix tela(fluxo, *config, imprimir_, req.Forma_Pagamento, req.Requisicao_valor, janela_);
    tela.exec_pagamento();
    // Copied after the screen closes, whatever the outcome.
    req = fluxo.pedido();
}

bool PagamentoPixTerminal::SA_Cancelar_pix(const QString& e2e, const QString& valor)
{
    const auto config = configuracao();
    if (!config)
        return false;
    ClienteApiPix api(*config);
    TemporizadoresQt temporizadores;
    FluxoPagamentoPix fluxo({api, dados_, alertas_, relogio_, temporizadores}, *config);
    Tfrmpix tela(fluxo, *config, imprimir_, QStringLiteral("PIX"), valor.toDouble(), janela_);
    tela.exec_devolucao(e2e, valor);
    return fluxo.devolvido();
}

} // namespace kv::payments
