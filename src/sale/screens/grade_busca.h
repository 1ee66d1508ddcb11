#pragma once

class QTableView;

namespace kv::sale {

// A list of the search windows: whole rows selected one at a time, nothing
// edited, columns the operator may move (their layout is kept in a file),
// Tab left to the window, and the selected row in white on the caption
// colour whatever colour its row has.
void preparar_grade_busca(QTableView& grade);

} // namespace kv::sale
