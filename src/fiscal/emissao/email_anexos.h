#pragma once
// Files sent by e-mail from the shop: the NFC-e documents with their DANFCE,
// the accountant's package, receipts. The shop's copy address
// (`confignf`.`smtp_cc`), when set, receives every such message as well.

#include "data/connection.h"
#include "platform/mail_sender.h"

#include <QString>
#include <QStringList>

namespace kv::fiscal {

// `endereco` may hold several addresses separated by ";" or ",".
platform::MailResult enviar_email_anexos(data::Connection& loja, platform::MailSender& correio, const QString& assunto,
                                         const QString& endereco, const QStringList& anexos, const QStringList& corpo);

}  // namespace kv::fiscal
