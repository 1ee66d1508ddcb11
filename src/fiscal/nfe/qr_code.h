#pragma once
// The NFC-e QR code, version 2 of the technical note: the consumer's link to
// the state's page, authenticated with the shop's CSC (security code).

#include "fiscal/nfe/nfe_document.h"

#include <QString>

namespace kv::fiscal {

// The shop's CSC: its identifier at the tax authority and the code itself.
// The code is a secret: it goes into the hash and nowhere else.
struct Csc {
    QString id;
    QString token;
};

// Online issue: "<url>?p=<key>|2|<tp_amb>|<idCSC>|<hash>".
QString qr_code_online(const QString& url, const QString& key, TipoAmbiente ambiente, const Csc& csc);

// Offline contingency: "<url>?p=<key>|2|<tp_amb>|<day of dhEmi>|<vNF>|<digVal>|<idCSC>|<hash>",
// digVal being the hexadecimal of the signature's DigestValue text.
QString qr_code_offline(const QString& url, const QString& key, TipoAmbiente ambiente, int dayOfEmission,
                      double vNF, const QString& digestValue, const Csc& csc);

}  // namespace kv::fiscal
