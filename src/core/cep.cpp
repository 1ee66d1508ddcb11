#include "core/cep.h"

#include "core/documents.h"

#include <QRegularExpression>

namespace kv::core {

bool is_valid_cep(const QString& text)
{
    static const QRegularExpression typed(QStringLiteral("^\\s*\\d{2}\\.?\\d{3}-?\\d{3}\\s*$"));
    // No address is numbered 00000-000: the range begins at 01000-000.
    return typed.match(text).hasMatch() && digits_only(text).toInt() >= 1000000;
}

QString format_cep(const QString& text)
{
    if (!is_valid_cep(text))
        return text;
    const QString digits = digits_only(text);
    return digits.left(5) + QLatin1Char('-') + digits.mid(5);
}

} // namespace kv::core
