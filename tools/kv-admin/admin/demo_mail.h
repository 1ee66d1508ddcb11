#pragma once
// The demo shop's mail server: the mail simulator on loopback, where
// scripts/demo starts it with the same login, so the NFC-e e-mails of the
// demo land in demo/emails instead of anybody's mailbox.

#include "data/connection.h"

#include <QString>

namespace kv::admin {

inline constexpr int kDemoMailPort = 2525;
inline const QString kDemoMailUser = QStringLiteral("loja@demo.voridu.com.br");
// A throw-away login of the simulator, not a secret of any shop.
inline const QString kDemoMailPassword = QStringLiteral("demo-smtp");

// Points `confignf`'s mail settings at the simulator: a plain connection, as
// the simulator runs on this machine without a certificate.
void fill_demo_mail(data::Connection& shop);

} // namespace kv::admin
