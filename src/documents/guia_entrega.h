#pragma once
// The delivery guide ("J - Guia de entrega 80mm"): the goods to deliver, the
// customer and the delivery address, and a receipt for the receiver to sign.

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

namespace kv::documents {

DocumentoTexto guia_entrega(const VendaDocumento& venda, const QList<ItemEntregaDocumento>& itens,
                            const ContextoDocumento& contexto, const PerfilImpressora& perfil);

} // namespace kv::documents
