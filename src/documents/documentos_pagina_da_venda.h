#pragma once
// The page documents of a recorded sale, by the letters of the sale-finished
// window: A standard, B simplified, C with counterfoil, W the counterfoil
// receipt in larger print (its button has no key), F with composition, G
// return receipt, L shop voucher, P delivery guide. Each is read from the
// shop's data when asked for, so a reprint shows the sale as it stands.

#include "documents/documentos_da_venda.h"
#include "documents/saida_pagina.h"

#include "data/connection.h"
#include "platform/clock.h"

#include <QString>

namespace kv::documents {

class DocumentosPaginaDaVenda final : public DocumentosDaVenda {
public:
    DocumentosPaginaDaVenda(data::Connection& shared, SaidaPagina& saida, QString pasta_trabalho,
                            const platform::Clock& clock);

    bool oferece(QChar letra) const override;
    void imprimir(QChar letra, qint64 numero) override;

    // The standard receipt as "PD-" + numero + ".pdf" in the terminal's
    // folder, for the sale's e-mail; returns the file's path. The caller
    // deletes it once sent.
    QString exportar_comprovante_pdf(qint64 numero);

private:
    DocumentoPagina compor(QChar letra, qint64 numero);

    data::Connection& shared_;
    SaidaPagina& saida_;
    QString pasta_;
    const platform::Clock& clock_;
};

} // namespace kv::documents
