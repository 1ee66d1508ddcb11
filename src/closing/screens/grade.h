#pragma once
// Read-only grids of whole rows, as the pick lists show them.

#include <QStringList>

class QTableWidget;
class QWidget;

namespace kv::closing {

QTableWidget* criar_grade(const char* nome, const QStringList& colunas, int linhas, QWidget* parent);
void preencher_linha(QTableWidget* grade, int linha, const QStringList& valores);

} // namespace kv::closing
