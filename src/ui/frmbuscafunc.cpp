/*
 * Shows the employees in a two-column grid and lets the operator pick one by keyboard type-ahead.
 * Key presses on the grid are caught by eventFilter and appended, in capitals, to the read-only
 * search field. Its textChanged signal runs procurar, which moves the current row to the first
 * name with that prefix, or beeps and removes the last character. escolhido reads the current row
 * only after the dialog was accepted.
 */
#include "ui/frmbuscafunc.h"

#include "ui/employee_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::app {

Tfrmbuscafunc::Tfrmbuscafunc(QList<data::Funcionario> funcionarios, int vendedorAtual, platform::Alerts& alerts,
                             QWidget* parent)
    : KeyboardDialog(parent), funcionarios_(std::move(funcionarios)), alerts_(alerts)
{
    setObjectName(QStringLiteral("frmbuscafunc"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));

    edtprocura = new QLineEdit(this);
    edtprocura->setObjectName(QStringLiteral("edtprocura"));
    edtprocura->setReadOnly(true);
    // The search field is written only by eventFilter and never takes focus, so every key reaches
    // the grid.
    edtprocura->setFocusPolicy(Qt::NoFocus);

    // One row per employee in list order, so a grid row index is also an index into funcionarios_.
    dbgridfunc = new QTableWidget(int(funcionarios_.size()), 2, this);
    dbgridfunc->setObjectName(QStringLiteral("dbgridfunc"));
    dbgridfunc->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    dbgridfunc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridfunc->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridfunc->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridfunc->verticalHeader()->hide();
    dbgridfunc->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < funcionarios_.size(); ++i) {
        dbgridfunc->setItem(i, 0, new QTableWidgetItem(QString::number(funcionarios_[i].codigo)));
        dbgridfunc->setItem(i, 1, new QTableWidgetItem(funcionarios_[i].nome));
    }
    // The default is the first row, or none for an empty list; a matching salesperson code
    // replaces it, and the last match wins if codes repeat.
    int linha = funcionarios_.isEmpty() ? -1 : 0;
    if (vendedorAtual >= 1) {
        for (int i = 0; i < funcionarios_.size(); ++i) {
            if (funcionarios_[i].codigo == vendedorAtual)
                linha = i;
        }
    }
    if (linha >= 0)
        dbgridfunc->setCurrentCell(linha, 1);
    dbgridfunc->installEventFilter(this);
    // A double click accepts the dialog; escolhido then takes whatever row is current.
    connect(dbgridfunc, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(edtprocura, &QLineEdit::textChanged, this, &Tfrmbuscafunc::procurar);

    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar por"), this));
    procura->addWidget(edtprocura);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(procura);
    layout->addWidget(dbgridfunc);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(520, 420);
    dbgridfunc->setFocus();
}

std::optional<data::Funcionario> Tfrmbuscafunc::escolhido() const
{
    const int linha = dbgridfunc->currentRow();
    // Guards against a rejected dialog and an empty grid, where currentRow is -1.
    if (result() != QDialog::Accepted || linha < 0 || linha >= funcionarios_.size())
        return std::nullopt;
    return funcionarios_[linha];
}

bool Tfrmbuscafunc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != dbgridfunc || event->type() != QEvent::KeyPress)
        return KeyboardDialog::eventFilter(watched, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    switch (tecla->key()) {
    case Qt::Key_Backspace:
        // Removes one character, or none when the field is already empty, because chopped must not
        // be asked for more than the text's size.
        edtprocura->setText(edtprocura->text().chopped(qMin<qsizetype>(1, edtprocura->text().size())));
        return true;
    default:
        break;
    }
    const QString texto = tecla->text();
    // Characters from space to 'z' are upper-cased and appended, to match names kept in capitals;
    // other keys fall through to the dialog's own handling.
    if (texto.size() == 1 && texto[0].unicode() >= 32 && texto[0].unicode() <= 122) {
        edtprocura->setText(edtprocura->text() + texto.toUpper());
        return true;
    }
    return KeyboardDialog::eventFilter(watched, event);
}

void Tfrmbuscafunc::procurar(const QString& texto)
{
    // Empty text, after backspacing everything, leaves the current row where it is.
    if (texto.isEmpty())
        return;
    const int linha = primeiro_com_prefixo(funcionarios_, texto);
    if (linha >= 0) {
        dbgridfunc->setCurrentCell(linha, 1);
        return;
    }
    // For example, typing 'X' after 'MA' when no name starts with 'MAX' beeps and sets the text
    // back to 'MA'; procurar then runs again on 'MA' and finds the same row.
    alerts_.beep();
    // Dropping the character searches again with the text that matched.
    edtprocura->setText(texto.chopped(1));
}

} // namespace kv::app
