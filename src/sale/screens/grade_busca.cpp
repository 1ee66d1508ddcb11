#include "sale/screens/grade_busca.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <algorithm>

namespace kv::sale {

namespace {

// Keeps one column as wide as the room the others leave in the grid, never
// narrower than its title: when the window changes size and when the
// operator widens another column.
class ColunaElastica final : public QObject {
public:
    ColunaElastica(QTableView& grade, int coluna)
        : QObject(&grade), grade_(grade), cabecalho_(grade.horizontalHeader()), coluna_(coluna)
    {
        grade.viewport()->installEventFilter(this);
        connect(grade.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int outra) {
            if (outra != coluna_)
                ajustar();
        });
        QAbstractItemModel* modelo = grade.model();
        connect(modelo, &QAbstractItemModel::rowsInserted, this, &ColunaElastica::alargar);
        connect(modelo, &QAbstractItemModel::modelReset, this, &ColunaElastica::alargar);
        connect(modelo, &QAbstractItemModel::dataChanged, this, &ColunaElastica::alargar);
        connect(modelo, &QAbstractItemModel::layoutChanged, this, &ColunaElastica::alargar);
        alargar();
        ajustar();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ajustar();
        return QObject::eventFilter(watched, event);
    }

private:
    // A value cut short ("1,…") misleads at the counter: the other columns
    // grow to what the rows on screen show (the view measures only those),
    // and never shrink, so a width the operator chose stays.
    void alargar()
    {
        // A grid being destroyed may still tell of its rows after its header is gone.
        if (!cabecalho_)
            return;
        const QAbstractItemView& vista = grade_;
        QHeaderView& cabecalho = *cabecalho_;
        for (int i = 0; i < cabecalho.count(); ++i) {
            if (i == coluna_ || cabecalho.isSectionHidden(i))
                continue;
            const int precisa = std::max(vista.sizeHintForColumn(i), cabecalho.sectionSizeHint(i));
            if (cabecalho.sectionSize(i) < precisa)
                cabecalho.resizeSection(i, precisa);
        }
    }

    void ajustar()
    {
        if (!cabecalho_)
            return;
        QHeaderView& cabecalho = *cabecalho_;
        int outras = 0;
        for (int i = 0; i < cabecalho.count(); ++i)
            if (i != coluna_ && !cabecalho.isSectionHidden(i))
                outras += cabecalho.sectionSize(i);
        cabecalho.resizeSection(coluna_,
                                std::max(cabecalho.sectionSizeHint(coluna_), grade_.viewport()->width() - outras));
    }

    QTableView& grade_;
    QPointer<QHeaderView> cabecalho_;
    int coluna_;
};

} // namespace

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
        new ColunaElastica(grade, coluna);
}

} // namespace kv::sale
