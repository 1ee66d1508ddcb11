#pragma once

#include <QByteArray>
#include <QString>

namespace kv::core {

// The bytes a receipt printer in code page 1252 expects for `text`. Text
// characters take their 1252 byte ("ç", "ã", "€"); characters U+0000 to
// U+00FF keep their own value, so command bytes embedded as such characters
// (the C1 range U+0080 to U+009F included, which 1252 would otherwise lose)
// reach the printer unchanged. A character 1252 cannot show becomes "?".
QByteArray to_windows_1252(const QString& text);

// The text of 1252 bytes; a byte 1252 leaves undefined keeps its own value.
QString from_windows_1252(const QByteArray& bytes);

// The text of a file beside the shop's data: ours are UTF-8, the back
// office's in code page 1252; bytes that are not UTF-8 are read as 1252.
QString text_of_shop_file(const QByteArray& bytes);

} // namespace kv::core
