#pragma once
// The shop as the page documents head it: names, address, contacts and the
// logo of the terminal's folder.

#include "data/connection.h"

#include <QImage>
#include <QString>

namespace kv::documents {

struct LojaImpressa {
    QString fantasia, razao, endereco_completo, bairro, cidade, uf, telefone, email, pagina;
    QImage logo; // null: the logo box stays empty
};

// The shop's `sistema` row, an empty shop when there is none, with the logo
// of the terminal's folder.
LojaImpressa ler_loja(data::Connection& shared, const QString& pasta_trabalho);

// "logo.bmp" of the terminal's folder; a null image when it is missing or
// unreadable.
QImage logo_da_pasta(const QString& pasta_trabalho);

} // namespace kv::documents
