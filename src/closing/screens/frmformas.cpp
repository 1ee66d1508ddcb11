/*
 * Shows the payment forms in a three-column grid and returns the description of the one picked.
 * escolher loads the forms with formas_pagamento, runs the dialog modally and then asks escolhida
 * for the result, which exists only after an accept. A printable, non-space key typed in the grid
 * is upper-cased and compared with each form's shortcut. A match selects that row and accepts at
 * once. No match shows kSemAtalho and consumes the key.
 */
#include "closing/screens/frmformas.h"

#include "closing/screens/grade.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmformas::Tfrmformas(std::vector<FormaPagamento> formas, platform::Alerts& alerts, QWidget* parent)
    : KeyboardDialog(parent), formas_(std::move(formas)), alerts_(alerts)
{
    setObjectName(QStringLiteral("frmformas"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));
    dbgridformas = criar_grade("dbgridformas", {QStringLiteral("Atalho"), QStringLiteral("Forma"),
                                                QStringLiteral("Ação para a forma de pagamento")},
                               int(formas_.size()), this);
    for (int i = 0; i < int(formas_.size()); ++i)
        preencher_linha(dbgridformas, i, {formas_[i].atalho, formas_[i].descricao, nome_evento(formas_[i].evento)});
    // Preselecting the first row lets Enter accept without any navigation. With no forms,
    // currentRow stays negative and escolhida returns empty.
    if (!formas_.empty())
        dbgridformas->setCurrentCell(0, 1);
    dbgridformas->installEventFilter(this);
    connect(dbgridformas, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgridformas);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("ENTER - Ok"));
    botoes.voltar->setText(QStringLiteral("ESC - Cancelar"));
    layout->addLayout(botoes.row);
    resize(520, 360);
    dbgridformas->setFocus();
}

QString Tfrmformas::escolhida() const
{
    const int linha = dbgridformas->currentRow();
    // A rejected dialog (Esc) or a row outside the list gives an empty string, which escolher's
    // callers read as a cancel.
    if (result() != QDialog::Accepted || linha < 0 || linha >= int(formas_.size()))
        return {};
    return formas_[linha].descricao;
}

bool Tfrmformas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != dbgridformas || event->type() != QEvent::KeyPress)
        return KeyboardDialog::eventFilter(watched, event);
    const QString texto = static_cast<QKeyEvent*>(event)->text();
    // Keys with no single printable character, such as arrows, Enter and Esc, go on to the normal
    // handling so navigation and closing still work.
    if (texto.size() != 1 || !texto[0].isPrint() || texto[0].isSpace())
        return KeyboardDialog::eventFilter(watched, event);
    const QString atalho = texto.toUpper();
    for (int i = 0; i < int(formas_.size()); ++i) {
        if (formas_[i].atalho == atalho) {
            dbgridformas->setCurrentCell(i, 1);
            accept();
            return true;
        }
    }
    // An unknown letter is consumed as well, so the grid never acts on it.
    alerts_.message(kSemAtalho);
    return true;
}

QString Tfrmformas::escolher(QWidget* parent, data::Connection& shared, platform::Alerts& alerts,
                             const QList<int>& eventos)
{
    Tfrmformas janela(formas_pagamento(shared, eventos), alerts, parent);
    janela.exec();
    return janela.escolhida();
}

} // namespace kv::closing
