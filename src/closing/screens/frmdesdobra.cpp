/*
 * Shows the instalment plans read by `ler_planos` in a grid, one row per plan in vector order, and
 * gives back the code of the highlighted plan. `escolhido` maps the grid's current row straight to
 * an index in `planos_`, so the rows must stay in the vector's order. A code is returned only when
 * the dialog was accepted with a row inside the list.
 */
#include "closing/screens/frmdesdobra.h"

#include "closing/screens/grade.h"
#include "closing/planos_desdobra.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmdesdobra::Tfrmdesdobra(std::vector<PlanoParcelamento> planos, QWidget* parent)
    : KeyboardDialog(parent), planos_(std::move(planos))
{
    setObjectName(QStringLiteral("frmdesdobra"));
    setWindowTitle(QStringLiteral("Formas de parcelamento"));
    dbgriddesdobra = criar_grade("dbgriddesdobra",
                                 {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                                  QStringLiteral("Período"), QStringLiteral("Primeira")},
                                 int(planos_.size()), this);
    for (int i = 0; i < int(planos_.size()); ++i) {
        const PlanoParcelamento& p = planos_[i];
        preencher_linha(dbgriddesdobra, i,
                        {QString::number(p.codigo), p.descricao, QString::number(p.parcelas),
                         QString::number(p.periodo), QString::number(p.partida)});
    }
    // With no plans no cell is selected, so `currentRow` stays -1 and `escolhido` returns nothing.
    // Otherwise the first plan is highlighted on its description column.
    if (!planos_.empty())
        dbgriddesdobra->setCurrentCell(0, 1);
    // A double-click accepts the dialog with the clicked row as the current one.
    connect(dbgriddesdobra, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgriddesdobra);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(560, 360);
    dbgriddesdobra->setFocus();
}

std::optional<int> Tfrmdesdobra::escolhido() const
{
    const int linha = dbgriddesdobra->currentRow();
    // A rejected dialog, or a row outside `planos_`, yields nothing rather than a code.
    if (result() != QDialog::Accepted || linha < 0 || linha >= int(planos_.size()))
        return std::nullopt;
    return planos_[linha].codigo;
}

std::optional<int> Tfrmdesdobra::escolher(QWidget* parent, data::Connection& shared)
{
    Tfrmdesdobra janela(ler_planos(shared), parent);
    janela.exec();
    return janela.escolhido();
}

} // namespace kv::closing
