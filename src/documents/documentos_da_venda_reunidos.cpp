/*
 * Sends each letter to the first part that offers it, so the order of the parts decides between
 * parts that offer the same letter.
 */
#include "documents/documentos_da_venda_reunidos.h"

#include <algorithm>

namespace kv::documents {

DocumentosDaVenda* DocumentosDaVendaReunidos::parte(QChar letra) const
{
    // Null entries are skipped, not dereferenced.
    const auto it = std::find_if(partes_.begin(), partes_.end(),
                                 [letra](const DocumentosDaVenda* p) { return p && p->oferece(letra); });
    return it == partes_.end() ? nullptr : *it;
}

void DocumentosDaVendaReunidos::imprimir(QChar letra, qint64 numero)
{
    DocumentosDaVenda* documentos = parte(letra);
    if (!documentos)
        throw DocumentoIndisponivel(kDocumentoNaoDisponivel);
    documentos->imprimir(letra, numero);
}

} // namespace kv::documents
