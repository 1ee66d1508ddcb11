#pragma once
// The instalment booklet ("S - Carnê de pagamento"): one slip per instalment
// with its document number in bold and its bar code.

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

namespace kv::documents {

DocumentoTexto carne_pagamento(const VendaDocumento& venda, const ContextoDocumento& contexto,
                               const PerfilImpressora& perfil);

} // namespace kv::documents
