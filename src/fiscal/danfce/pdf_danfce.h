#pragma once

#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/danfce/linhas_danfce.h"

#include <QImage>
#include <QList>

#include <QString>

namespace kv::fiscal {

enum class FormatoDanfce { Bobina80mm, A4 };

// The column the PDF layouts are laid out to.
constexpr int kColunasPdf = 48;

// Paints the DANFCE into a PDF file: on an 80-mm roll one page as long as the
// document, on A4 the same column centred on as many pages as it takes.
// Needs a QGuiApplication; throws DanfceInvalido when the file cannot be written.
void gravar_danfce_pdf(const DadosDanfce& d, const QString& arquivo, FormatoDanfce formato);
// Any document laid out in lines (kColunasPdf wide) painted the same way.
void gravar_linhas_pdf(const QList<LinhaDanfce>& linhas, const QImage& logo, const QString& arquivo,
                       FormatoDanfce formato, const QString& titulo);

}  // namespace kv::fiscal
