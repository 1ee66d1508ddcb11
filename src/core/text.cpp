/*
 * Replaces the listed accented letters with plain ones and blanks quote-like characters, one
 * character at a time.
 */
#include "core/text.h"

namespace kv::core {

namespace {

const QString accented = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ&");
const QString plain = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCUE");
const QString blanked = QStringLiteral("%+'\"´`");

} // namespace

QString remove_acentos(const QString& text)
{
    Q_ASSERT(accented.size() == plain.size());
    // Texts pasted from other programs may carry decomposed accents.
    QString out = text.normalized(QString::NormalizationForm_C);
    for (QChar& c : out) {
        // accented and plain pair up by index, so both strings must keep the same length; '&' maps
        // to 'E'.
        const qsizetype at = accented.indexOf(c);
        if (at >= 0)
            c = plain[at];
        else if (blanked.contains(c))
            c = u' ';
    }
    return out;
}

} // namespace kv::core
