/*
 * Sends a page document either to Qt's print preview, which calls desenhar whenever it needs the
 * pages, or straight to the system's default printer at high resolution.
 */
#include "documents/screens/saida_pagina_impressora.h"

#include "documents/desenho_pagina.h"
#include "platform/text_printer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kv::documents {

void SaidaPaginaImpressora::emitir(const DocumentoPagina& documento)
{
    // Only the direct path needs a default printer, so preview mode works even when none is
    // installed.
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(documento.nome);
    if (preview_) {
        // The preview draws the same pages; printing from it reaches the
        // printer the operator picks there.
        QPrintPreviewDialog janela(&impressora, parent_);
        janela.setWindowTitle(documento.nome);
        // The lambda holds documento by reference; exec blocks until the preview window closes,
        // and that happens before emitir returns.
        QObject::connect(&janela, &QPrintPreviewDialog::paintRequested,
                         [&documento](QPrinter* destino) { desenhar(documento, *destino); });
        janela.exec();
        return;
    }
    if (padrao.isNull())
        throw platform::PrintError(QStringLiteral("Impressora não encontrada"));
    impressora.setPrinterName(padrao.printerName());
    desenhar(documento, impressora);
}

} // namespace kv::documents
