#pragma once
// The pickup ticket ("Q - Ticket retirada"): a stub without the shop header
// for the counter, then the customer's copy with the header, the customer and
// the identifiers. The sale number shows its last three digits in double
// width, big enough to call out.

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

#include <QList>

namespace kv::documents {

QList<DocumentoTexto> ticket_retirada(const VendaDocumento& venda, const ContextoDocumento& contexto,
                                      const PerfilImpressora& perfil);

} // namespace kv::documents
