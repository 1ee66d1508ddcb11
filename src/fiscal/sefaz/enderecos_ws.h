#pragma once

#include "fiscal/nfe/nfe_document.h"
#include "fiscal/sefaz/servicos.h"

#include <QString>

namespace kv::fiscal {

// Addresses of the tax authorities' web services, after the national portal's
// published list. States without services of their own are answered by the
// virtual authority of Rio Grande do Sul (SVRS).

// Name of the authority that serves the state's NFC-e ("SP", "SVRS", ...),
// empty for an unknown state.
QString autorizador_nfce(const QString& uf);

// Full URL of the service for the state and environment; empty when the state
// offers no such service (the taxpayer consultation is not offered everywhere).
// A non-empty baseUrl replaces the published address with baseUrl + "/" +
// the service's standard name + ".asmx", so that a laboratory authority can
// stand in.
QString url_servico(const QString& uf, TipoAmbiente ambiente, ServicoSefaz servico, const QString& baseUrl = {});

}  // namespace kv::fiscal
