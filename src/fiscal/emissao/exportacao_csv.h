#pragma once
// A grid as a CSV text for a spreadsheet: fields end with ";", and a field
// holding ";", a quote or a line break is quoted with its quotes doubled, so
// a customer's name never shifts the columns.

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kv::fiscal {

QString campo_csv(const QString& valor);

QByteArray texto_csv(const QStringList& titulos, const QList<QStringList>& linhas);

}  // namespace kv::fiscal
