#pragma once
// Page documents written as PDF files into a folder, one per document in the
// order they came, for tests and anything that keeps what was printed.

#include "documents/saida_pagina.h"

#include <QString>
#include <QStringList>

namespace kv::documents {

class SaidaPaginaPdf final : public SaidaPagina {
public:
    explicit SaidaPaginaPdf(QString pasta) : pasta_(std::move(pasta)) {}

    void emitir(const DocumentoPagina& documento) override;

    // The files written so far, "001.pdf", "002.pdf"...
    const QStringList& arquivos() const { return arquivos_; }

private:
    QString pasta_;
    QStringList arquivos_;
};

} // namespace kv::documents
