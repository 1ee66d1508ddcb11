#pragma once
// EAN-13 bar codes drawn as vectors, so they stay sharp on paper and in PDF.

#include <QPainter>
#include <QRectF>
#include <QString>

namespace kv::documents {

// Draws the bar code of `codigo` (12 digits, or 13 with its check digit)
// with its digits under the bars, scaled into `area` (device units). A code
// that is not an EAN-13 draws nothing and returns false.
bool desenhar_ean13(QPainter& painter, const QRectF& area, const QString& codigo);

} // namespace kv::documents
