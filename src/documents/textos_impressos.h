#pragma once
// Values as the page documents show them, and the fixed-width pieces their
// text lines are built of.

#include <QDate>
#include <QString>
#include <QTime>

namespace kv::documents {

QString dinheiro(double valor);            // "1.234,50"
QString dinheiro_alinhado(double valor);   // the same right-aligned in 14
QString quantidade(double valor);          // "2,500"
QString quantidade_alinhada(double valor); // the same right-aligned in 14
QString data_impressa(const QDate& data);  // "dd/mm/yyyy"; blank for no date
QString hora_impressa(const QTime& hora);  // "hh:mm:ss"; blank for no time

// Padded with blanks on the right, or cut, to n characters.
QString esquerda(const QString& texto, int n);

} // namespace kv::documents
