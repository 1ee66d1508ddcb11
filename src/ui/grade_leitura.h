#pragma once
// The read-only grids of the screens that list records: whole rows are
// selected, nothing is edited in place, numbers sit to the right.

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace kv::app {

QTableWidget* grade_leitura(const char* name, const QStringList& headers, QWidget* parent);

// Rows of texts, one cell per column the grid has; the `numericColumns`
// right-aligned.
void preencher_grade(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& numericColumns = {});

} // namespace kv::app
