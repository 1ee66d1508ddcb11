/*
 * Renders text as a monochrome QR image with libqrencode. The UTF-8 bytes are prefixed with a
 * byte-order mark and encoded at medium error correction. Each dark module is painted as an escala
 * × escala black square inside a white margin of two modules.
 */
#include "payments/screens/imagem_qrcode.h"

#include <qrencode.h>

#include <memory>

namespace kv::payments {

QImage imagem_qrcode(const QString& texto, int escala)
{
    const QByteArray dados = QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    // The unique_ptr frees the QRcode on every return path.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    // A null QImage comes back when encoding fails, for example when the text is too long.
    if (!qr)
        return {};
    constexpr int margem = 2;
    // For example, a width of 25 modules at escala 6 gives a side of (25 + 4) × 6 = 174 pixels.
    const int lado = (qr->width + 2 * margem) * escala;
    QImage imagem(lado, lado, QImage::Format_Mono);
    imagem.fill(1);
    imagem.setColor(0, qRgb(0, 0, 0));
    imagem.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                for (int dy = 0; dy < escala; ++dy)
                    for (int dx = 0; dx < escala; ++dx)
                        imagem.setPixel((x + margem) * escala + dx, (y + margem) * escala + dy, 0);
    return imagem;
}

} // namespace kv::payments
