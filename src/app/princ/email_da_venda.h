#pragma once
// "X - Enviar email da venda": the sale's standard receipt as a PDF, sent
// through the e-mail window to the address the operator confirms.

#include "app/princ/envio_email.h"
#include "documents/documentos_pagina_da_venda.h"

class QWidget;

namespace kv::app {

// The PDF ("PD-<numero>.pdf" in the terminal's folder) is removed once the
// window closes, sent or not.
void enviar_email_da_venda(QWidget* parent, TerminalDoEmail terminal, documents::DocumentosPaginaDaVenda& paginas,
                           qint64 numero);

} // namespace kv::app
