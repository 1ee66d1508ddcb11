#pragma once
// What the running terminal prints documents with: its receipt printer
// (raw jobs, text in the printer's code page), its page printer or the
// preview, the sale's documents of both kinds, and the shift summaries.

#include "cash/screens/impressao_resumo.h"
#include "data/data_module.h"
#include "documents/documentos_da_venda_reunidos.h"
#include "documents/documentos_pagina_da_venda.h"
#include "documents/documentos_texto_da_venda.h"
#include "documents/screens/saida_pagina_impressora.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/raw_text_printer.h"
#include "platform/system_raw_printer.h"

class QWidget;

namespace kv::app {

class DocumentosDoTerminal {
public:
    // Everything must outlive the object; `tela` is the window previews and
    // choices open over.
    DocumentosDoTerminal(data::DataModule& dados, const platform::HostIdentity& host, const platform::Clock& clock,
                         QWidget* tela);

    // The documents of the sale-finished window.
    documents::DocumentosDaVenda& da_venda() { return reunidos_; }
    // The page documents alone, for the sale's e-mail.
    documents::DocumentosPaginaDaVenda& paginas() { return pagina_; }
    // A 40-column document with the shop header on the receipt printer (the
    // proofs of receipts and titles).
    void imprimir_comprovante(const QStringList& linhas);
    // A free text report on the receipt printer (the PIX QR code printed).
    void imprimir_relatorio(const QString& texto);
    // How the shift summaries print.
    cash::ImpressaoResumo impressao_resumo();
    // The pre-sale ticket ("5 - TICKET 80 mm") on the receipt printer.
    void imprimir_ticket_pre_venda(qint64 numero);
    // A text document on the receipt printer, with the shop's header.
    void imprimir_80mm(const documents::DocumentoTexto& documento);
    // A page document on the page printer, or previewed, as the terminal says.
    void imprimir_pagina(const documents::DocumentoPagina& documento) { paginas_.emitir(documento); }

private:
    void imprimir_texto(const documents::DocumentoTexto& documento, const documents::PerfilImpressora& perfil,
                        const QString& impressora);

    data::DataModule& dados_;
    const platform::Clock& clock_;
    QWidget* tela_;
    platform::SystemRawPrinter saida_;
    platform::RawTextPrinter impressora_{saida_};
    documents::SaidaPaginaImpressora paginas_;
    documents::DocumentosTextoDaVenda texto_;
    documents::DocumentosPaginaDaVenda pagina_;
    documents::DocumentosDaVendaReunidos reunidos_{{&texto_, &pagina_}};
};

} // namespace kv::app
