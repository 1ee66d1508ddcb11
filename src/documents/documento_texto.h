#pragma once
// A document for the receipt printer as its composer leaves it: the lines in
// the printer's width, command bytes in place (see perfil_impressora.h), and
// whether the shop header goes above them. Printing it adds the profile's
// initialise, the header, the closing line, the feed, the cut and the drawer.

#include <QStringList>

namespace kv::documents {

struct DocumentoTexto {
    QStringList linhas;
    bool cabecalho = true;

    bool operator==(const DocumentoTexto&) const = default;
};

} // namespace kv::documents
