#pragma once

#include <QImage>
#include <QString>

namespace kv::payments {

// The QR code of a text: one pixel per module, a quiet zone of one module,
// black on white; a null image when the text does not fit a QR code. The
// text goes as UTF-8 without a byte-order mark, which a payer's app would
// read as part of a BR Code.
QImage imagem_qrcode(const QString& texto);

} // namespace kv::payments
