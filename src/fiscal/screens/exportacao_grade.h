#pragma once
// "Exportar CSV (Excel)" of a list window: the grid as a CSV file where the
// operator says, proposed on the desktop under `nome`.

#include "platform/alerts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kv::fiscal {

// Asks where to save, proposing `proposto` with `filtro`; empty: given up.
using SalvarComo = std::function<QString(QWidget* parent, const QString& proposto, const QString& filtro)>;

// The ".csv" is added when the name lacks it; the operator is told where the
// file went, or that it could not be written.
void exportar_grade_csv(QWidget* parent, platform::Alerts& alertas, const QString& nome, const QStringList& titulos,
                        const QList<QStringList>& linhas, const SalvarComo& salvarComo = {});

}  // namespace kv::fiscal
