/*
 * Encodes the text's UTF-8 bytes with libqrencode at medium error correction. It draws one pixel
 * per module inside a one-module white margin, leaving enlargement to the label code.
 */
#include "payments/screens/pix/imagem_qrcode.h"

#include <qrencode.h>

#include <memory>

namespace kv::payments {

QImage imagem_qrcode(const QString& texto)
{
    const QByteArray dados = texto.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
        QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_M),
        QRcode_free);
    if (!qr)
        return {};
    constexpr int kMargem = 1;
    // For example, a width of 25 modules gives a 27 × 27 image.
    const int lado = qr->width + 2 * kMargem;
    QImage imagem(lado, lado, QImage::Format_Mono);
    imagem.setColor(0, qRgb(0, 0, 0));
    imagem.setColor(1, qRgb(255, 255, 255));
    // Index 1 is white, so every pixel not set below stays background.
    imagem.fill(1);
    for (int linha = 0; linha < qr->width; ++linha)
        for (int coluna = 0; coluna < qr->width; ++coluna)
            if (qr->data[linha * qr->width + coluna] & 1)
                imagem.setPixel(coluna + kMargem, linha + kMargem, 0);
    return imagem;
}

} // namespace kv::payments
