#pragma once
// How a shop's server is reached beyond its address: the further libpq
// options a terminal keeps, and the TLS it asks for by default.

#include "data/connection.h"

#include <QString>

namespace kv::data {

// The further options of params (those parse_conninfo keeps in `options`) as
// conninfo text, each value quoted, so parse_conninfo reads them back alike.
QString options_conninfo(const PostgresParams& params);

// Whether the shop chose how the link to its server is secured.
bool chooses_sslmode(const PostgresParams& params);

// Without sslmode libpq talks plain text to a server that offers no TLS and
// never checks the certificate of one that does: a shop link is TLS with
// the server verified against the shop's certificate authority (caFile),
// unless the shop chose another sslmode itself.
void require_verified_server(PostgresParams& params, const QString& caFile);

} // namespace kv::data
