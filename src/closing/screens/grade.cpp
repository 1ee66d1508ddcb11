#include "closing/screens/grade.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kv::closing {

QTableWidget* criar_grade(const char* nome, const QStringList& colunas, int linhas, QWidget* parent)
{
    auto* grade = new QTableWidget(linhas, int(colunas.size()), parent);
    grade->setObjectName(QLatin1String(nome));
    grade->setHorizontalHeaderLabels(colunas);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

void preencher_linha(QTableWidget* grade, int linha, const QStringList& valores)
{
    for (int coluna = 0; coluna < valores.size(); ++coluna)
        grade->setItem(linha, coluna, new QTableWidgetItem(valores[coluna]));
}

} // namespace kv::closing
