/*
 * Walks code and layout side by side, collecting the C digits as the scale code and the T digits
 * as the total in cents.
 */
#include "sale/etiqueta_balanca.h"

namespace kv::sale {

std::optional<EtiquetaBalanca> le_etiqueta_balanca(const QString& codigo, const QString& mascara)
{
    const QString layout = mascara.trimmed().isEmpty() ? kMascaraBalancaPadrao : mascara.trimmed().toUpper();
    if (codigo.size() != layout.size())
        return std::nullopt;
    QString digitosCodigo;
    QString digitosTotal;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo.at(i);
        const QChar m = layout.at(i);
        // isDigit also accepts other scripts' digits, so the code point test keeps only 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        if (m.isDigit() && m != c)
            return std::nullopt;
        if (m == u'C')
            digitosCodigo += c;
        else if (m == u'T')
            digitosTotal += c;
    }
    if (digitosCodigo.isEmpty())
        return std::nullopt;
    // With the default layout, 2012340012503 gives scale code 1234 and a total of 12.50.
    return EtiquetaBalanca{digitosCodigo.toInt(), digitosTotal.isEmpty() ? 0.0 : digitosTotal.toLongLong() / 100.0};
}

} // namespace kv::sale
