#pragma once
// The pre-sale ticket ("5 - TICKET 80 mm" of the pre-sale print choice): the
// ticket the customer takes to the counter, with the pre-sale's bar code.

#include "data/connection.h"
#include "documents/documento_texto.h"
#include "documents/perfil_impressora.h"
#include "documents/venda_documento.h"

namespace kv::documents {

DocumentoTexto ticket_pre_venda(const PreVendaDocumento& pre, const PerfilImpressora& perfil);

// The ticket of pre-sale `numero`. Throws DocumentoIndisponivel ("Não foi
// selecionado pre venda para imprimir !!") when no pre-sale is chosen or it is
// not there.
DocumentoTexto ticket_pre_venda(data::Connection& shared, qint64 numero, const PerfilImpressora& perfil);

} // namespace kv::documents
