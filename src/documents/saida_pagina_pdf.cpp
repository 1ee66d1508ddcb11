/*
 * Writes each emitted page document as the next numbered PDF in the folder.
 */
#include "documents/saida_pagina_pdf.h"

#include "documents/desenho_pagina.h"

#include <QDir>

namespace kv::documents {

void SaidaPaginaPdf::emitir(const DocumentoPagina& documento)
{
    // The count of files written so far plus one, zero-padded to 3 digits: the first document is
    // "001.pdf" and the tenth is "010.pdf".
    const QString arquivo =
        QDir(pasta_).filePath(QStringLiteral("%1.pdf").arg(arquivos_.size() + 1, 3, 10, QLatin1Char('0')));
    exportar_pdf(documento, arquivo);
    // The path is recorded only after exportar_pdf returns.
    arquivos_ << arquivo;
}

} // namespace kv::documents
