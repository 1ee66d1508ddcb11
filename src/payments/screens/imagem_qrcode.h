#pragma once

#include <QImage>
#include <QString>

namespace kv::payments {

// The text as a QR code (UTF-8 with its byte-order mark, quiet zone of 2
// modules), `escala` pixels a module; a null image when it does not encode.
QImage imagem_qrcode(const QString& texto, int escala = 6);

} // namespace kv::payments
