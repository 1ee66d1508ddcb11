#pragma once

#include "fiscal/danfce/dados_danfce.h"

#include <QString>

namespace kv::fiscal {

enum class FormatoDanfce { Bobina80mm, A4 };

// Paints the DANFCE into a PDF file: on an 80-mm roll one page as long as the
// document, on A4 the same column centred on as many pages as it takes.
// Needs a QGuiApplication; throws DanfceInvalido when the file cannot be written.
void gravar_danfce_pdf(const DadosDanfce& d, const QString& arquivo, FormatoDanfce formato);

}  // namespace kv::fiscal
