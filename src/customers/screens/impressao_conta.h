#pragma once
// The account's prints: the operator picks the receipt printer or the page
// printer, and the document of that kind goes out; a printer that refuses
// the job is told to the operator.

#include "customers/screens/contexto_convenio.h"
#include "documents/documento_texto.h"
#include "documents/pagina.h"
#include "documents/perfil_impressora.h"

#include <functional>

namespace kv::customers {

struct DocumentosConta {
    std::function<documents::DocumentoTexto(const documents::PerfilImpressora& perfil)> texto;
    std::function<documents::DocumentoPagina()> pagina;
};

void imprimir_conta(QWidget* parent, ContextoConvenio& ctx, const DocumentosConta& documentos);

} // namespace kv::customers
