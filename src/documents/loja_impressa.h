#pragma once
// The shop as the page documents head it: its `sistema` data and the logo of
// the terminal's folder.

#include "data/connection.h"
#include "documents/dados_loja.h"

#include <QImage>
#include <QString>

namespace kv::documents {

struct LojaImpressa : DadosLoja {
    QImage logo; // null: the logo box stays empty
};

// The shop's `sistema` row, an empty shop when there is none, with the logo
// of the terminal's folder.
LojaImpressa ler_loja(data::Connection& shared, const QString& pasta_trabalho);

// "logo.bmp" of the terminal's folder; a null image when it is missing or
// unreadable.
QImage logo_da_pasta(const QString& pasta_trabalho);

} // namespace kv::documents
