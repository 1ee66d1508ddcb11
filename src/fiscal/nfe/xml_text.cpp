#include "fiscal/nfe/xml_text.h"

#include "core/rounding.h"
#include "fiscal/nfe/nfe_error.h"

namespace kv::fiscal {
namespace {

QString plain_form(QChar c)
{
    switch (c.unicode()) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032:
        return QStringLiteral("'");
    case 0x201C: case 0x201D: case 0x201E: case 0x2033:
        return QStringLiteral("\"");
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212:
        return QStringLiteral("-");
    case 0x2026:
        return QStringLiteral("...");
    case 0x20AC:
        return QStringLiteral("EUR");
    default:
        break;
    }
    // Letters with marks outside Latin-1 (ŕ, ő...) keep their base letter.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_KD);
    QString kept;
    for (QChar d : decomposed)
        if (d.unicode() >= 0x20 && d.unicode() <= 0xFF && d.unicode() != 0x7F)
            kept += d;
    return kept;
}

}  // namespace

QString clean_xml_text(const QString& text, int maxLength)
{
    QString out;
    out.reserve(text.size());
    bool blank = true;  // drops leading blanks and collapses runs
    for (QChar c : text) {
        QString piece;
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0xA0 || c.isSpace())
            piece = QStringLiteral(" ");
        else if (u <= 0xFF)
            piece = c;
        else
            piece = plain_form(c);
        for (QChar p : piece) {
            if (p == u' ') {
                if (!blank)
                    out += p;
                blank = true;
            } else {
                out += p;
                blank = false;
            }
        }
    }
    if (out.size() > maxLength)
        out.truncate(maxLength);
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString registration_number(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += c.toUpper();
    return out;
}

QString phone_digits(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits.size() >= 6 && digits.size() <= 14 ? digits : QString();
}

QString xml_decimal(double value, int decimals, const char* field)
{
    const core::DecimalDigits digits = core::round_digits(value, decimals, core::RoundingMode::Nbr5891);
    if (digits.negative)
        throw NfeError(QStringLiteral("Valor negativo em %1: %2").arg(QString::fromLatin1(field)).arg(value));
    return decimals == 0 ? digits.integer : digits.integer + u'.' + digits.fraction;
}

QString xml_date_time(const QDateTime& when)
{
    const int offset = when.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace kv::fiscal
