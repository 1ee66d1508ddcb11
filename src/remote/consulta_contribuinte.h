#pragma once
// The tax authority's taxpayer consultation as the lookups ask for it: the
// taxpayers of a state with a CNPJ. The terminal configures the fiscal
// engine for it at each call; a configuration that cannot be read throws
// fiscal::ErroConfiguracaoFiscal.

#include "fiscal/sefaz/cliente_sefaz.h"

#include <QString>

#include <functional>

namespace kv::remote {

using ConsultaContribuinte = std::function<fiscal::ResultadoCadastro(const QString& uf, const QString& cnpj)>;

} // namespace kv::remote
