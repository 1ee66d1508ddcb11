#include "sim/sefaz/transmitter_certificate.h"

#include "sim/sefaz/xml_signature.h"

namespace kv::sim {

int transmitter_rejection(const SSL* connection, X509_STORE* trusted, Clock::time_point received)
{
    X509* certificate = connection ? SSL_get0_peer_certificate(connection) : nullptr;
    if (!certificate)
        return 280;
    // On a server the peer's chain as sent, without its own certificate.
    const int error = certificate_chain_error(certificate, SSL_get_peer_cert_chain(connection), trusted,
                                              Clock::to_time_t(received));
    if (outside_validity(error))
        return 281;
    if (error != X509_V_OK)
        return 283;
    if (cnpj_of(certificate).empty())
        return 282;
    return 0;
}

}  // namespace kv::sim
