#pragma once
// The shop voucher ("K - Vale compras 80mm"): its number in double width and
// its bar code, for the holder to spend later.

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

namespace kv::documents {

DocumentoTexto vale_compras(const VendaDocumento& venda, const ValeDocumento& vale, const ContextoDocumento& contexto,
                            const PerfilImpressora& perfil);

} // namespace kv::documents
