#pragma once
// The addresses each state publishes for consumers to look up an NFC-e: the
// QR-code page and the address printed beside the access key (urlChave).

#include "fiscal/nfe/nfe_document.h"

#include <QString>

namespace kv::fiscal {

struct ConsultaUrls {
    QString qr_code;
    QString urlChave;
};

// uf: the two-letter state. Throws NfeError for an unknown state.
ConsultaUrls consulta_urls(const QString& uf, TipoAmbiente ambiente);

// The two-letter state of an IBGE state code ("35" -> "SP"), empty when unknown.
QString uf_sigla(int cUF);
int uf_codigo(const QString& uf);

}  // namespace kv::fiscal
