#pragma once
// The receipt of a receivable paid within a sale ("T - Comprovante de
// pagamento"), one per title.

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

namespace kv::documents {

DocumentoTexto comprovante_titulo(const TituloDocumento& titulo, const ContextoDocumento& contexto,
                                  const PerfilImpressora& perfil);

} // namespace kv::documents
