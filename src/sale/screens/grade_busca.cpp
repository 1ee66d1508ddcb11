#include "sale/screens/grade_busca.h"

#include <QHeaderView>
#include <QStringList>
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

void colunas_no_espaco(QTableView& grade, const QStringList& campos, const QString& elastica)
{
    grade.setWordWrap(false);
    QHeaderView& cabecalho = *grade.horizontalHeader();
    const int coluna = int(campos.indexOf(elastica));
    for (int i = 0; i < cabecalho.count(); ++i)
        if (i != coluna)
            cabecalho.resizeSection(i, cabecalho.sectionSizeHint(i));
    if (coluna >= 0)
        cabecalho.setSectionResizeMode(coluna, QHeaderView::Stretch);
}

} // namespace kv::sale
