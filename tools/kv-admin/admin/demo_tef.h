#pragma once
// The demo shop's card payments: its card forms charged through the TEF
// interface, which the demo plays with the card-client simulator
// (scripts/demo starts the terminal with it), and the acquirers the
// simulator answers with, so the NFC-e names them. A further form is
// charged through the card gateway client, which scripts/demo plays with the
// gateway simulator on its fixed port and this login.

#include "data/connection.h"

#include <QString>

namespace kv::admin {

inline const QString kDemoGatewayLogin = QStringLiteral("caixa@demo.voridu.com.br");
// A throw-away login of the simulator, not a secret of any shop.
inline const QString kDemoGatewaySenha = QStringLiteral("demo-payer");

void fill_demo_tef_shop(data::Connection& shop);
void fill_demo_tef_terminal(data::Connection& terminal);

} // namespace kv::admin
