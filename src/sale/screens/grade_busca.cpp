#include "sale/screens/grade_busca.h"

#include <QHeaderView>
#include <QTableView>

namespace kv::sale {

void preparar_grade_busca(QTableView& grade)
{
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.setTabKeyNavigation(false);
    grade.verticalHeader()->hide();
    grade.horizontalHeader()->setSectionsMovable(true);
    QPalette cores = grade.palette();
    cores.setColor(QPalette::HighlightedText, Qt::white);
    grade.setPalette(cores);
}

} // namespace kv::sale
