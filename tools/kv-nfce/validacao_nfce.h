#pragma once

#include "fiscal/nfe/qr_code.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::nfce {

struct Verificacao {
    QString item;      // "Schema", "Assinatura", "QR Code"
    bool ok = false;
    QString detalhe;
};

// Checks an NFC-e (NFe or nfeProc): the schema, the signature against the
// trusted authorities, and the QR code recomputed from the document's own
// fields with the shop's CSC.
QList<Verificacao> validar_nfce(const QByteArray& xml, const QString& pasta_schemas, const QByteArray& autoridadesPem,
                               const fiscal::Csc& csc);

}  // namespace kv::nfce
