/*
 * A modal dialog that asks for one discount percentage. pedir builds the dialog, runs it and reads
 * the field through percentual only when it was accepted, so a cancel gives nothing. F2 moves
 * focus back to the field; every other key goes to KeyboardDialog.
 */
#include "customers/screens/frmdescontos.h"

#include "ui/campos_entrada.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::customers {

std::optional<double> Tfrmdescontos::pedir(QWidget* parent)
{
    Tfrmdescontos janela(parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.percentual();
}

Tfrmdescontos::Tfrmdescontos(QWidget* parent) : KeyboardDialog(parent), edtdesconto(app::campo_valor("edtdesconto", this))
{
    setObjectName(QStringLiteral("frmdescontosconvenio"));
    setWindowTitle(QStringLiteral("Descontos"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(app::lado_a_lado({new QLabel(QStringLiteral("F2 - Desconto %"), this), edtdesconto}));
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    // The field starts at zero with its text selected, so the first keystroke replaces the "0,00"
    // instead of being added to it.
    edtdesconto->setText(QStringLiteral("0,00"));
    edtdesconto->setFocus();
    edtdesconto->selectAll();
}

double Tfrmdescontos::percentual() const
{
    // valor_campo turns the field's text into the number; no range check is made here.
    return app::valor_campo(edtdesconto);
}

void Tfrmdescontos::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        edtdesconto->setFocus();
        edtdesconto->selectAll();
        return;
    }
    KeyboardDialog::keyPressEvent(event);
}

} // namespace kv::customers
