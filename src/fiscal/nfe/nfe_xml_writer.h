#pragma once

#include "fiscal/nfe/nfe_document.h"

#include <QByteArray>

namespace kv::fiscal {

inline constexpr char kNfeNamespace[] = "http://www.portalfiscal.inf.br/nfe";

// The text the tax authority demands in place of the first item's
// description and of the recipient's name in the homologation environment.
inline constexpr char kHomologacaoXProd[] = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
inline constexpr char kHomologacaoXNome[] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// The unsigned <NFe> element (with its XML declaration), in the schema's
// order and formats; infNFeSupl and the signature come later. Throws NfeError
// when the document cannot be written (a missing key part, an unsupported
// tax code, an offline document without its justification) or would be
// rejected for what it says (an ICMS code of the other regime than the
// issuer's CRT, a municipality of another state, no responsible technician,
// more than 10 obsCont or obsFisco).
QByteArray write_n_fe_xml(const NFe& doc);

}  // namespace kv::fiscal
