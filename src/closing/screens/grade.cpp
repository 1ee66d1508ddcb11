/*
 * Builds read-only pick-list grids with a fixed row count whose last column stretches, and fills
 * them one row at a time. setItem replaces any item already in a cell.
 */
#include "closing/screens/grade.h"

#include "ui/grade_leitura.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kv::closing {

QTableWidget* criar_grade(const char* nome, const QStringList& colunas, int linhas, QWidget* parent)
{
    QTableWidget* grade = app::grade_leitura(nome, colunas, parent);
    grade->setRowCount(linhas);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

void preencher_linha(QTableWidget* grade, int linha, const QStringList& valores)
{
    for (int coluna = 0; coluna < valores.size(); ++coluna)
        grade->setItem(linha, coluna, new QTableWidgetItem(valores[coluna]));
}

} // namespace kv::closing
