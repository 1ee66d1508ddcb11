#pragma once
// "Registrar sangria, suprimento ou despesa": how the sale screen lets the
// operator into the supply, withdrawal and expense window of the open shift.

#include "log/kv_log.h"
#include "app/startup/ativacao_terminal.h"
#include "cash/movimentos_caixa.h"
#include "data/data_module.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/text_printer.h"

#include <QString>

#include <functional>

namespace kv::app {

inline const QString kMsgNaoHabilitado = QStringLiteral("O Kalvora não está habilitado para essa operação !");

struct ContextoMovimentosCaixa {
    AtivacaoTerminal& ativacao;
    data::DataModule& dados;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    platform::Alerts& alerts;
    const KvLog& log;
    platform::TextPrinter& printer;
};

// Opens the window on the service, with the terminal's change form.
using JanelaMovimentosCaixa = std::function<void(cash::MovimentosCaixa& movimentos, const QString& formaTroco)>;

// A pre-sale terminal records no money and says so; otherwise access 218
// (by the terminal's password policy) opens the window on the open shift.
// False, after its message, when the operator was not let in.
bool abrir_movimentos_caixa(const ContextoMovimentosCaixa& ctx, const JanelaMovimentosCaixa& janela);

} // namespace kv::app
