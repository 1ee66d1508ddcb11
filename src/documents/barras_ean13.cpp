/*
 * Renders an EAN-13 through zint's vector output. The code is validated and encoded, then laid out
 * by zint as rectangles and strings in its own units. Those units are scaled uniformly onto the
 * painter inside the area.
 */
#include "documents/barras_ean13.h"

#include <QRegularExpression>

#include <zint.h>

#include <memory>

namespace kv::documents {

bool desenhar_ean13(QPainter& painter, const QRectF& area, const QString& codigo)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{12,13}$"));
    if (!digitos.match(codigo).hasMatch())
        return false;
    // The symbol is freed with ZBarcode_Delete on every return path.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    // With 13 digits the check digit is verified rather than computed.
    simbolo->symbology = codigo.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX;
    const QByteArray texto = codigo.toLatin1();
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(texto.constData()),
                        static_cast<int>(texto.size())) >= ZINT_ERROR)
        return false;
    if (ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR || !simbolo->vector)
        return false;
    const zint_vector& v = *simbolo->vector;
    // The smaller of the two ratios keeps the bars' proportions. The drawing fits inside the area
    // and is anchored at its top-left, leaving any spare room to the right or below.
    const double escala = std::min(area.width() / v.width, area.height() / v.height);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(escala, escala);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // zint hands back singly linked lists, walked until next is null.
    for (const zint_vector_rect* r = v.rectangles; r; r = r->next)
        painter.drawRect(QRectF(r->x, r->y, r->width, r->height));
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = v.strings; s; s = s->next) {
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPixelSize(std::max(1, static_cast<int>(s->fsize)));
        painter.setFont(fonte);
        const QString digitos_texto = QString::fromLatin1(reinterpret_cast<const char*>(s->text), s->length);
        // When zint gives no width for a string, the text's own advance in this font is used.
        const double largura = s->width > 0 ? s->width : QFontMetricsF(fonte).horizontalAdvance(digitos_texto);
        double x = s->x;
        // halign 0 centres the text on x and 2 ends it at x; any other value starts it at x.
        if (s->halign == 0)
            x -= largura / 2;
        else if (s->halign == 2)
            x -= largura;
        // The box rises one font size above s->y and reaches 0.2 of it below, with the text
        // aligned to the box's bottom.
        painter.drawText(QRectF(x, s->y - s->fsize, largura, s->fsize * 1.2), Qt::AlignHCenter | Qt::AlignBottom,
                         digitos_texto);
    }
    painter.restore();
    return true;
}

} // namespace kv::documents
