#pragma once
// The return receipt ("H - Recibo de devolução 80mm"): the goods returned from
// the sale and what they were worth.

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

namespace kv::documents {

DocumentoTexto recibo_devolucao(const VendaDocumento& venda, const QList<DevolucaoDocumento>& devolucoes,
                                const ContextoDocumento& contexto, const PerfilImpressora& perfil);

} // namespace kv::documents
