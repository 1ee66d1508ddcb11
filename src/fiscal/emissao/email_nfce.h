#pragma once
// The XML of an NFC-e sent to its consumer by e-mail.

#include "data/connection.h"
#include "platform/alerts.h"
#include "platform/mail_sender.h"

#include <QString>

namespace kv::fiscal {

inline const QString kEmailNaoEnviado = QStringLiteral("Não foi possível enviar o email !");

// What the message says of the document; the XML is a file on this machine.
struct DadosEmailNfce {
    int nNF = 0;
    QString chave;       // the 44 characters of the access key
    QString textoQrCode;
    QString arquivoXml;
};

// The body names the document, its key and QR-code text, and the shop
// (`sistema`: razao, fantasia, telefone); the subject is "NFCe - XML - " and
// the trade name; the XML is attached. `destinatario` may hold several
// addresses separated by ";" or ",". An empty one or any failure shows
// kEmailNaoEnviado (a failure with its reason beneath) and gives false.
bool enviar_email_nfce(data::Connection& loja, platform::MailSender& correio, platform::Alerts& alerts,
                       const QString& destinatario, const DadosEmailNfce& nfce);

}  // namespace kv::fiscal
