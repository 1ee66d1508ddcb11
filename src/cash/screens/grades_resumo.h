#pragma once
// The grids the shift summary screens share: the per-form and per-kind
// totals and the shift's register events, reversals drawn yellow on red.

#include "cash/resumo_turno.h"
#include "documents/textos_impressos.h"

#include <QList>
#include <QStringList>

class QLabel;
class QTableWidget;
class QWidget;

namespace kv::cash {

// A right-aligned value label.
QLabel* rotulo_valor(const char* name, QWidget* parent);

QTableWidget* grade_formas(QWidget* parent);
QTableWidget* grade_operacoes(QWidget* parent);
QTableWidget* grade_movimentos(QWidget* parent);
void mostrar_formas(QTableWidget* grid, const std::vector<TotalForma>& formas);
void mostrar_operacoes(QTableWidget* grid, const std::vector<TotalOperacao>& operacoes);
void mostrar_movimentos(QTableWidget* grid, const std::vector<MovimentoTurno>& movimentos);

} // namespace kv::cash
