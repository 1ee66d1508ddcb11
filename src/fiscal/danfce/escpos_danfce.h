#pragma once

#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/danfce/linhas_danfce.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kv::fiscal {

enum class CodePage { Cp860, Cp850 };

struct OpcoesEscPos {
    int colunas = 48;               // 80-mm paper, normal font
    CodePage codePage = CodePage::Cp860;
    int linhasAvanco = 4;           // blank lines before the cut
    bool cortar = true;
};

// The DANFCE as the byte stream of an ESC/POS receipt printer.
QByteArray danfce_esc_pos(const DadosDanfce& d, const OpcoesEscPos& opcoes = {});
// Any document laid out in lines (the DANFCE, an event), the logo on top.
QByteArray linhas_esc_pos(const QList<LinhaDanfce>& linhas, const QImage& logo, const OpcoesEscPos& opcoes);

// Text in the printer's code page; letters the page lacks lose their accent,
// anything else becomes "?".
QByteArray texto_code_page(const QString& texto, CodePage codePage);

// A picture as the printer's raster image (GS v 0), black where it is dark,
// scaled down to at most larguraMaxima dots wide and alturaMaxima high.
QByteArray comando_imagem(const QImage& imagem, int larguraMaxima, int alturaMaxima);

// The printer's own QR code (GS ( k): model 2, module size 4, error level L,
// the data stored and then printed.
QByteArray comando_qr_code(const QByteArray& dados);

}  // namespace kv::fiscal
