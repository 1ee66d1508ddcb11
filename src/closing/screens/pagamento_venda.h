#pragma once
// F5 of the sale screen: the payment screen over the running terminal, with
// its real windows and the closing transaction behind F12.

#include "app/log/kv_log.h"
#include "cash/shifts.h"
#include "closing/pagamento.h"
#include "platform/host_identity.h"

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
    QString pastaTerminal;
    const cash::TurnoEstado& turno;
    // The customer search of the sale screen, starting on a customer.
    std::function<std::optional<int>(QWidget* parent, int selecionado)> buscarCliente;
    // The sale screen re-sums its items after a surcharge went on one.
    std::function<void()> somarVenda;
    // F11 and F3, for the pre-sale stores.
    std::function<bool()> preVenda;
    std::function<bool()> orcamento;
};

// Shows the payment screen modally; true when the operation was closed or
// stored.
bool pagar(QWidget* parent, TerminalDoPagamento& terminal, const ArgumentosPagamento& argumentos);

} // namespace kv::closing
