/*
 * Paints a DocumentoPagina on any QPagedPaintDevice using millimetre coordinates. Pintor converts
 * each band's rectangles to device units and keeps the running position y_ on the current page. It
 * starts a new page when the next detail band or the summary would run into the footer. desenhar
 * sets the paper and margins before the painter is created, because the painter reads its scale
 * and usable height from the device. exportar_pdf first checks that the file opens for writing,
 * then draws through a 300 dpi PDF writer.
 */
#include "documents/desenho_pagina.h"

#include "documents/barras_ean13.h"
#include "platform/text_printer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace kv::documents {
namespace {

QFont fonte_qt(const Fonte& fonte)
{
    QFont f(fonte.familia);
    // Courier families get a monospace hint and all others a sans-serif one, so a substitute font
    // still keeps fixed-width columns aligned.
    if (fonte.familia.startsWith(QStringLiteral("Courier")))
        f.setStyleHint(QFont::Monospace);
    else
        f.setStyleHint(QFont::SansSerif);
    // Without ligatures every word stays searchable in the PDF ("fi" of
    // "Identificador" would otherwise become one glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(fonte.pontos);
    f.setBold(fonte.negrito);
    return f;
}

// A label of fixed width shows what fits and no more.
QString cortado(const QString& texto, const QFontMetricsF& medida, double largura)
{
    QString t = texto;
    // Removes one trailing character at a time until the text fits. A width too narrow for even
    // one character gives an empty string.
    while (!t.isEmpty() && medida.horizontalAdvance(t) > largura)
        t.chop(1);
    return t;
}

class Pintor {
public:
    Pintor(const DocumentoPagina& documento, QPagedPaintDevice& dispositivo)
        : documento_(documento), dispositivo_(dispositivo), painter_(&dispositivo),
          escala_(dispositivo.logicalDpiY() / 25.4)
    {
        if (!painter_.isActive())
            throw platform::PrintError(QStringLiteral("Impressora não encontrada"));
        // The height is read after desenhar has set the layout, so it reflects that paper and
        // those margins.
        altura_util_ = dispositivo.height() / escala_;
    }

    int desenhar_tudo()
    {
        // The title is drawn once, right after the first page's header, so it never repeats on
        // later pages.
        inicio_de_pagina();
        banda(documento_.titulo);
        for (const Banda& b : documento_.detalhe) {
            // A detail band that does not fit moves whole to the next page. A band taller than a
            // page is still drawn there, past the footer line.
            if (!cabe(b.altura))
                nova_pagina();
            banda(b);
        }
        // The summary is checked as one piece, so it is never split across two pages.
        if (!cabe(documento_.resumo.altura))
            nova_pagina();
        banda(documento_.resumo);
        fim_de_pagina();
        painter_.end();
        return pagina_;
    }

private:
    // The footer's height is kept free at the bottom of every page.
    bool cabe(double altura) const { return y_ + altura <= altura_util_ - documento_.rodape.altura; }

    void inicio_de_pagina()
    {
        ++pagina_;
        y_ = 0;
        banda(documento_.cabecalho);
    }

    void fim_de_pagina()
    {
        // The footer is pinned to the bottom of the usable area rather than placed after the last
        // band, so it lands in the same place on every page.
        y_ = altura_util_ - documento_.rodape.altura;
        banda(documento_.rodape);
    }

    void nova_pagina()
    {
        fim_de_pagina();
        dispositivo_.newPage();
        inicio_de_pagina();
    }

    QRectF em_pontos(const QRectF& mm) const
    {
        // Only y gets the band's running offset; x is already measured from the left margin.
        return QRectF(mm.x() * escala_, (mm.y() + y_) * escala_, mm.width() * escala_, mm.height() * escala_);
    }

    void banda(const Banda& b)
    {
        // Frames are drawn with a pen 0.2 mm wide, converted to device units.
        painter_.setPen(QPen(Qt::black, 0.2 * escala_));
        painter_.setBrush(Qt::NoBrush);
        for (const QRectF& r : b.molduras)
            painter_.drawRect(em_pontos(r));
        for (const QRectF& r : b.tracos)
            painter_.fillRect(em_pontos(r), Qt::black);
        for (const ImagemPosicionada& i : b.imagens) {
            const QRectF area = em_pontos(i.area);
            // Images keep their aspect ratio, shrink or grow to fit their area, and are anchored
            // at its top-left corner.
            const QSizeF tamanho = QSizeF(i.imagem.size()).scaled(area.size(), Qt::KeepAspectRatio);
            painter_.drawImage(QRectF(area.topLeft(), tamanho), i.imagem);
        }
        for (const BarrasPosicionadas& c : b.barras)
            desenhar_ean13(painter_, em_pontos(c.area), c.codigo);
        painter_.setPen(Qt::black);
        for (const TextoPosicionado& t : b.textos) {
            const QFont f = fonte_qt(t.fonte);
            painter_.setFont(f);
            const QRectF area = em_pontos(t.area);
            // Page-number texts take the counter at drawing time, so the footer on the second page
            // shows 2.
            const QString texto = t.numero_pagina ? QString::number(pagina_) : t.texto;
            painter_.drawText(area, static_cast<int>(t.alinhamento) | Qt::TextSingleLine,
                              cortado(texto, QFontMetricsF(f, &dispositivo_), area.width()));
        }
        // The position moves by the band's declared height, not by how far its contents actually
        // reach.
        y_ += b.altura;
    }

    const DocumentoPagina& documento_;
    QPagedPaintDevice& dispositivo_;
    QPainter painter_;
    double escala_;       // device units per millimetre
    double altura_util_;  // the page inside its margins, in millimetres
    double y_ = 0;
    int pagina_ = 0;
};

} // namespace

int desenhar(const DocumentoPagina& documento, QPagedPaintDevice& dispositivo)
{
    dispositivo.setPageLayout(
        QPageLayout(documento.papel, QPageLayout::Portrait, documento.margens, QPageLayout::Millimeter));
    Pintor pintor(documento, dispositivo);
    return pintor.desenhar_tudo();
}

void exportar_pdf(const DocumentoPagina& documento, const QString& arquivo)
{
    {
        // Opening the file in write mode first turns an unwritable path into a PrintError. The
        // inner scope closes the file before the PDF writer opens it.
        QFile teste(arquivo);
        if (!teste.open(QIODevice::WriteOnly))
            throw platform::PrintError(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    }
    QPdfWriter pdf(arquivo);
    pdf.setResolution(300);
    pdf.setTitle(documento.nome);
    pdf.setCreator(QStringLiteral("Voridu"));
    desenhar(documento, pdf);
}

} // namespace kv::documents
