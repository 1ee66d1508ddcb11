#pragma once
// F5 of the sale screen: the payment screen over the running terminal, with
// its real windows and the closing transaction behind F12.

#include "log/kv_log.h"
#include "cash/turnos.h"
#include "closing/pagamento.h"
#include "closing/screens/contexto_dados.h"
#include "closing/screens/nfce_da_receita.h"
#include "sale/argumentos_pagamento.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "documents/documentos_da_venda.h"
#include "payments/estorno_eletronicos.h"
#include "payments/pagamentos_eletronicos.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/launcher.h"
#include "sale/estado_venda.h"

#include <functional>

class QWidget;

namespace kv::closing {

struct TerminalDoPagamento {
    data::Connection& local;
    data::Connection& shared;
    sale::EstadoVenda& venda;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    const app::KvLog& log;
    QString pasta_terminal;
    const cash::TurnoEstado& turno;
    // The customer search of the sale screen, starting on a customer.
    std::function<std::optional<int>(QWidget* parent, int selecionado)> buscarCliente;
    // The sale screen re-sums its items after a surcharge went on one.
    std::function<void()> somarVenda;
    // F11 and F3, for the pre-sale stores.
    std::function<bool(const GuardaDoPagamento&)> preVenda;
    std::function<bool(const GuardaDoPagamento&)> orcamento;
    // "Pesquisa em Serviços" of the sale-data and service windows.
    std::function<std::optional<int>(QWidget* parent)> buscarServico{};
    // The address list of the sale-data window (see ContextoDados).
    decltype(ContextoDados::consultarEndereco) consultarEndereco{};
    // The walk-in consumer the activation found (`terminal_consumidor`).
    int consumidor = 0;
    // The documents of a recorded sale, for the sale-finished window that
    // follows every closing; none: the window is not opened.
    documents::DocumentosDaVenda* documentos = nullptr;
    // The sale's NFC-e and the NF-e program, for the same window; none: their
    // keys say they are not available.
    NfceDaReceita* nfce = nullptr;
    platform::Launcher* launcher = nullptr;
    // A receipt's proof on the receipt printer; none: receipts print nothing.
    std::function<void(const QStringList& linhas)> imprimir_comprovante{};
    // The sale's e-mail of the same window.
    std::function<void(QWidget* parent, qint64 venda)> email_venda{};
    // The agreement receipt window after an account payment; none: it says
    // it is not available.
    std::function<void(QWidget* parent, const documents::ReciboConvenio& recibo)> recibo_convenio{};
    // The card and PIX interfaces that charge the electronic lines; a line
    // of a missing one is refused when typed.
    payments::InterfacesPagamento eletronicos{};
    // Their reversals, for Esc with lines already charged.
    payments::EstornosPagamento estornos{};
};

// What the sale-data windows opened over the sale need, from the terminal.
ContextoDados contexto_dados(TerminalDoPagamento& terminal);

// Shows the payment screen modally; true when the operation was closed or
// stored. A closed sale is then shown in the sale-finished window, which
// prints only what the committed closing recorded.
bool pagar(QWidget* parent, TerminalDoPagamento& terminal, const sale::ArgumentosPagamento& argumentos);

} // namespace kv::closing
