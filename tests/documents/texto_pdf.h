#pragma once
// A PDF read back as an operator would read the page: its text laid out by
// pdftotext, page by page.

#include "documents/pagina.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kv::documents::test {

// The text of every page, in layout mode; pages are parted by form feeds.
QString texto_pdf(const QString& arquivo);

// The lines of the text that contain `trecho`.
QStringList linhas_com(const QString& texto, const QString& trecho);

// Letter-spaced titles come back from the PDF with the spaces of the layout.
QString sem_espacos(QString texto);

// Documents exported into a temporary folder and read back.
class PdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    QString exportar(const DocumentoPagina& documento);
    QString texto(const DocumentoPagina& documento) { return texto_pdf(exportar(documento)); }

    QTemporaryDir dir;

private:
    int exportados_ = 0;
};

// What a bar-code reader finds in the first page, rendered at 300 dpi.
QString codigo_lido_pdf(const QString& arquivo);

} // namespace kv::documents::test
