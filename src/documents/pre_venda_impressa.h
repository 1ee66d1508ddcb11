#pragma once
// A stored pre-sale or quote as its print choices show it: read back from
// `pre`, `pre1` and `pre2`, and the 80-column print of the receipt printer.

#include "data/connection.h"
#include "documents/documento_texto.h"
#include "documents/documentos_pre_venda.h"
#include "documents/perfil_impressora.h"

#include <optional>

namespace kv::documents {

// The pre-sale or quote `numero` with its customer, salespeople, the goods
// rung up (returned lines left out) and its payment lines; nothing when
// there is no such record.
std::optional<PreVendaImpressa> ler_pre_venda_impressa(data::Connection& shared, qint64 numero);

// "2 - Mini Impressora 80 mm": a quote (`orcamento`) under its own title,
// with its observation and without a bar code.
DocumentoTexto pre_venda_80_colunas(const PreVendaImpressa& pre, const PerfilImpressora& perfil, bool orcamento);

} // namespace kv::documents
