/*
 * Builds read-only tables that select whole rows, and fills them from lists of strings,
 * right-aligning the columns named as numeric.
 */
#include "ui/grade_leitura.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kv::app {

QTableWidget* grade_leitura(const char* name, const QStringList& headers, QWidget* parent)
{
    // Starts with no rows and one column per header.
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void preencher_grade(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& numericColumns)
{
    // The row count is replaced outright: rows past the new count are dropped, and kept rows are
    // overwritten cell by cell.
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Texts beyond the grid's columns are ignored; a short row leaves its later cells as they
        // were, or empty if the row is new.
        for (int c = 0; c < rows[r].size() && c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            if (numericColumns.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

} // namespace kv::app
