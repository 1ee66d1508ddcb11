#pragma once

#include <QString>
#include <QStringList>

class QTableView;

namespace kv::sale {

// A list of the search windows: whole rows selected one at a time, nothing
// edited, columns the operator may move (their layout is kept in a file),
// Tab left to the window, and the selected row in white on the caption
// colour whatever colour its row has.
void preparar_grade_busca(QTableView& grade);

// Columns as wide as their titles, no text broken over two lines, and the
// column showing `elastica` (a description) taking the room the grid has
// beside the others, never less than its title needs. Called before the saved layout goes on the grid, which
// then has the last word on the other columns' widths.
void colunas_no_espaco(QTableView& grade, const QStringList& campos, const QString& elastica);

} // namespace kv::sale
