#pragma once
// Page documents on paper: in the preview window, from which the operator
// prints, or straight to the default printer without a printer dialog.

#include "documents/saida_pagina.h"

class QWidget;

namespace kv::documents {

class SaidaPaginaImpressora final : public SaidaPagina {
public:
    SaidaPaginaImpressora(bool preview, QWidget* parent) : preview_(preview), parent_(parent) {}

    // Throws platform::PrintError "Impressora não encontrada" when there is
    // no default printer to send it to.
    void emitir(const DocumentoPagina& documento) override;

private:
    bool preview_;
    QWidget* parent_;
};

} // namespace kv::documents
