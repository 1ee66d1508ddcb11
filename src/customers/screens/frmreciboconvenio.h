#pragma once
// "Impressão de recibo": the receipt of a payment on an agreement account,
// opened by the payment screen once the payment is recorded: on a page (1),
// on the receipt printer (2), saved as a PDF file (4) or sent by e-mail (5).

#include "data/connection.h"
#include "documents/documentos_conta.h"
#include "documents/saida_pagina.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/text_printer.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv::customers {

struct ContextoRecibo {
    data::Connection& shared;
    data::Connection& local;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    QString pasta_terminal; // "logo.bmp", and "RECIBO.pdf" for the e-mail
    platform::TextPrinter& impressora;
    documents::SaidaPagina& paginas;
    // Where "4 - Salvar PDF" writes; empty when the operator gave up. Unset:
    // a save dialog opened on the desktop with "RECIBO.pdf".
    std::function<QString(QWidget* parent)> arquivoPdf{};
    // The e-mail screen with the attachment, the body lines and the subject;
    // unset: "5 - Enviar email" is not available.
    std::function<void(QWidget* parent, const QString& anexo, const QStringList& corpo, const QString& assunto)>
        enviarEmail{};
};

class Tfrmreciboconvenio : public QDialog {
    Q_OBJECT
public:
    // The window for the payment just recorded on the account of `cliente`:
    // a settlement (`quitacao`, tipo_documento true) or a partial payment,
    // the payment lines and the total typed on the payment screen.
    // The window over the receipt the payment screen made of an account
    // payment.
    static void emitir_recibo_convenio(QWidget* parent, ContextoRecibo& ctx, documents::ReciboConvenio recibo);

    Tfrmreciboconvenio(ContextoRecibo& ctx, documents::ReciboConvenio recibo, QWidget* parent = nullptr);

    bool tipo_documento() const { return recibo_.quitacao; }

    void btgraficoClick(); // "1 - Gráfico padrão"
    void bt80mmClick();    // "2 - Mini Impressora 80 mm"
    void btpdfClick();     // "4 - Salvar PDF"
    void btemailClick();   // "5 - Enviar email"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    documents::DocumentoPagina pagina() const;

    ContextoRecibo& ctx_;
    documents::ReciboConvenio recibo_;
};

} // namespace kv::customers
