#pragma once
// The sale's documents of several printers' kinds behind one interface: the
// 80-mm texts and the page forms each know their own letters, and the
// sale-finished window asks for any of them here.

#include "documents/documentos_da_venda.h"

#include <vector>

namespace kv::documents {

class DocumentosDaVendaReunidos final : public DocumentosDaVenda {
public:
    // The parts must outlive the object; the first that offers a letter
    // prints it.
    explicit DocumentosDaVendaReunidos(std::vector<DocumentosDaVenda*> partes) : partes_(std::move(partes)) {}

    bool oferece(QChar letra) const override { return parte(letra) != nullptr; }

    // Throws DocumentoIndisponivel when no part offers `letra`.
    void imprimir(QChar letra, qint64 numero) override;

private:
    DocumentosDaVenda* parte(QChar letra) const;

    std::vector<DocumentosDaVenda*> partes_;
};

} // namespace kv::documents
