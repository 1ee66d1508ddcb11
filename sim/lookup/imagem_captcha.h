#pragma once
// The picture of a captcha: its digits drawn large on a speckled ground, as
// a PNG.

#include <QByteArray>
#include <QString>

namespace kv::sim {

// `digitos` holds "0" to "9" only.
QByteArray imagem_captcha(const QString& digitos, unsigned semente);

} // namespace kv::sim
