#pragma once
// A PDF read back as an operator would read the page: its text laid out by
// pdftotext, page by page.

#include <QString>
#include <QStringList>

namespace kv::documents::test {

// The text of every page, in layout mode; pages are parted by form feeds.
QString texto_pdf(const QString& arquivo);

// The lines of the text that contain `trecho`.
QStringList linhas_com(const QString& texto, const QString& trecho);

// What a bar-code reader finds in the first page, rendered at 300 dpi.
QString codigo_lido_pdf(const QString& arquivo);

} // namespace kv::documents::test
