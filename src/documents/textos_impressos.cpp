/*
 * Formats money with 2 decimals and quantities with 3 through core::format_number, plain or
 * aligned, and dates and times with fixed Qt patterns.
 */
#include "documents/textos_impressos.h"

#include "core/numbers.h"

namespace kv::documents {

QString dinheiro(double valor) { return core::format_number(valor, core::NumberRule::Dec2); }
QString dinheiro_alinhado(double valor) { return core::format_number_aligned(valor, core::NumberRule::Dec2); }
QString quantidade(double valor) { return core::format_number(valor, core::NumberRule::Dec3); }
QString quantidade_alinhada(double valor) { return core::format_number_aligned(valor, core::NumberRule::Dec3); }

QString data_impressa(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString hora_impressa(const QTime& hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("hh:mm:ss")) : QString();
}

// Cuts the text first and then pads it, so the result is always n characters: esquerda("Dinheiro",
// 5) gives "Dinhe" and esquerda("PIX", 5) gives "PIX  ".
QString esquerda(const QString& texto, int n) { return texto.left(n).leftJustified(n, u' '); }

} // namespace kv::documents
