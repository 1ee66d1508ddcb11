#pragma once
// The sale receipt ("E - Comprovante 80mm Texto") and its variant without
// discounts ("R - Comprovante 80mm - s/Desconto").

#include "documents/blocos_venda.h"
#include "documents/documento_texto.h"

#include <QList>

namespace kv::documents {

// One document, or the same one twice when a payment form asks for a second
// copy.
QList<DocumentoTexto> comprovante_venda(const VendaDocumento& venda, const ContextoDocumento& contexto,
                                        const PerfilImpressora& perfil);

// Items at their full price, no payment section.
DocumentoTexto comprovante_sem_desconto(const VendaDocumento& venda, const ContextoDocumento& contexto,
                                        const PerfilImpressora& perfil);

// What the payment section writes between the form and the amount; nothing
// for an action that has no line.
QString marcador_pagamento(const PagamentoDocumento& pagamento);

} // namespace kv::documents
