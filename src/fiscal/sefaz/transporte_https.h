#pragma once

#include "fiscal/pki/certificate.h"

#include <QByteArray>
#include <QString>

namespace kv::fiscal {

struct OpcoesTransporte {
    QString arquivo_ca;            // empty: the system's trust store
    int timeoutConexaoMs = 5000;
    int timeoutTotalMs = 10000;
    // Far above any answer of the services we call; a longer one is refused
    // unread rather than held in memory and parsed.
    qsizetype limiteRespostaBytes = 1024 * 1024;
};

// What came back from one exchange. When entregue is false nothing usable
// came back (refused, timed out, dropped, TLS refused, too long) and erro says why.
struct RespostaHttp {
    bool entregue = false;
    long status = 0;
    QByteArray corpo;
    QString erro;
};

// Blocking HTTPS POST with the shop's certificate as the client identity,
// handed to TLS from memory. The server is always verified (certificate chain
// and host name); TLS below 1.2 is never offered; only https URLs are accepted.
class TransporteHttps {
public:
    TransporteHttps(OpcoesTransporte opcoes, ShopCertificate certificado);

    RespostaHttp enviar(const QString& url, const QByteArray& contentType, const QByteArray& corpo) const;

private:
    OpcoesTransporte opcoes_;
    ShopCertificate certificado_;
};

}  // namespace kv::fiscal
