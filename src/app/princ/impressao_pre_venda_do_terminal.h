#pragma once
// The print choices of stored pre-sales and quotes on this terminal: the page
// layouts on the page printer (or the preview), the 80-column print and the
// ticket on the receipt printer, the PDF saved where the operator says, and
// the PDF sent through the e-mail window. No matrix printer is driven here.

#include "app/princ/documentos_do_terminal.h"
#include "app/princ/envio_email.h"
#include "documents/documentos_pre_venda.h"
#include "presale/screens/impressao_pre_venda.h"

#include <functional>

class QWidget;

namespace kv::app {

class ImpressaoPreVendaDoTerminal final : public presale::ImpressaoPreVenda {
public:
    // Asks where to save a PDF, proposing a path; empty when the operator
    // gave up.
    using SalvarComo = std::function<QString(const QString& proposto)>;

    ImpressaoPreVendaDoTerminal(DocumentosDoTerminal& documentos, TerminalDoEmail terminal, QWidget* tela,
                                SalvarComo salvarComo = {});

    bool oferece(presale::ImpressoPreVenda impresso, bool orcamento) const override;
    void imprimir(presale::ImpressoPreVenda impresso, qint64 numero, bool orcamento) override;

private:
    documents::PreVendaImpressa ler(qint64 numero) const;
    documents::DocumentoPagina pagina(presale::ImpressoPreVenda impresso, const documents::PreVendaImpressa& pre,
                                      bool orcamento) const;
    void salvar_pdf(const documents::PreVendaImpressa& pre, bool orcamento);
    void enviar_email(const documents::PreVendaImpressa& pre, bool orcamento);

    DocumentosDoTerminal& documentos_;
    TerminalDoEmail terminal_;
    QWidget* tela_;
    SalvarComo salvarComo_;
};

} // namespace kv::app
