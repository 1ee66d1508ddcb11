#pragma once
// Puts a page document on any paged device: a printer, the preview's printer
// or a PDF file. The page header and the page footer go on every page, the
// title on the first, the detail flows onto new pages as it needs, and the
// summary is kept whole.

#include "documents/pagina.h"

#include <QPagedPaintDevice>
#include <QString>

namespace kv::documents {

// The device takes the document's paper and margins; the pages are drawn
// from the first. Returns the number of pages.
int desenhar(const DocumentoPagina& documento, QPagedPaintDevice& dispositivo);

// The same pages as a PDF file. Throws platform::PrintError when the file
// cannot be written.
void exportar_pdf(const DocumentoPagina& documento, const QString& arquivo);

} // namespace kv::documents
