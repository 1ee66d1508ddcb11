/*
 * Converts between text and code page 1252 bytes through one table of the 0x80-0x9F range.
 * Encoding keeps U+0000 to U+00FF as their own byte and looks other characters up in the table.
 * text_of_shop_file tries UTF-8 first and falls back to 1252.
 */
#include "core/windows_1252.h"

#include <QStringDecoder>

namespace kv::core {
namespace {

// The characters 1252 places in 0x80-0x9F, by byte; 0 where it has none.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byte_of(char16_t c)
{
    if (c <= 0xFF)
        return static_cast<char>(c);
    // Only reached for characters above U+00FF, so the table's 0 entries never match.
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray to_windows_1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is two UTF-16 units and one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(c.isSurrogate() ? '?' : byte_of(c.unicode()));
    }
    return bytes;
}

QString from_windows_1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        const char16_t mapped = byte >= 0x80 && byte < 0xA0 ? kFaixa80[byte - 0x80] : 0;
        text.append(QChar(mapped ? mapped : char16_t(byte)));
    }
    return text;
}

QString text_of_shop_file(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // One invalid UTF-8 sequence sends the whole file through 1252, never a mix of both.
    return utf8.hasError() ? from_windows_1252(bytes) : text;
}

} // namespace kv::core
