#pragma once

#include "sim/sefaz/sefaz_time.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace kv::sim {

// The transmitter's certificate, checked as the real service checks it at the
// time of receipt, whatever the TLS layer let through: the status of its
// rejection, or 0 when it passes. 280 none presented; 281 outside its
// validity; 282 no CNPJ; 283 not chained to the trusted authority.
int transmitter_rejection(const SSL* connection, X509_STORE* trusted, Clock::time_point received);

}  // namespace kv::sim
