/*
 * Implements the keyboard navigation of JanelaDados. ordem lists the fields and filters their key
 * presses, aoEnter and aoTecla register per-field Enter actions and window-wide keys, and
 * eventFilter dispatches them. Keys on a field are only handled after ordem has listed it.
 */
#include "closing/screens/janela_dados.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kv::closing {

void JanelaDados::ordem(const QList<QWidget*>& campos)
{
    campos_ = campos;
    for (QWidget* campo : campos_)
        campo->installEventFilter(this);
}

void JanelaDados::aoEnter(QWidget* campo, std::function<void()> acao)
{
    // A second action for the same field replaces the first.
    enter_.insert(campo, std::move(acao));
}

void JanelaDados::aoTecla(int tecla, std::function<void()> acao)
{
    teclas_.insert(tecla, std::move(acao));
}

void JanelaDados::focar(QWidget* campo)
{
    campo->setFocus();
    // Selecting the text lets typing replace the whole value.
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        edit->selectAll();
}

void JanelaDados::silenciar_campos()
{
    // Blocks signals on every child widget, fields or not.
    for (QWidget* filho : findChildren<QWidget*>())
        filho->blockSignals(true);
}

void JanelaDados::proximo(QWidget* atual)
{
    // A widget that is not listed gives -1, so focus goes to the first field; from the last field,
    // i + 1 equals the size and the window confirms.
    const int i = int(campos_.indexOf(atual));
    if (i + 1 < campos_.size())
        focar(campos_[i + 1]);
    else
        accept();
}

bool JanelaDados::eventFilter(QObject* watched, QEvent* event)
{
    auto* campo = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::KeyPress || !campos_.contains(campo))
        return KeyboardDialog::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    // Registered keys are checked first, so they win over Enter and the arrows too.
    if (teclas_.contains(tecla)) {
        teclas_.value(tecla)();
        return true;
    }
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (enter_.contains(campo))
            enter_.value(campo)();
        else
            proximo(campo);
        // Enter is consumed, so it never reaches the dialog's default button.
        return true;
    case Qt::Key_Down: {
        const int i = int(campos_.indexOf(campo));
        // Down stops at the last field; unlike Enter, it never confirms.
        if (i + 1 < campos_.size())
            focar(campos_[i + 1]);
        return true;
    }
    case Qt::Key_Up: {
        const int i = int(campos_.indexOf(campo));
        if (i > 0)
            focar(campos_[i - 1]);
        return true;
    }
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return KeyboardDialog::eventFilter(watched, event);
    }
}

void JanelaDados::keyPressEvent(QKeyEvent* event)
{
    // Catches registered keys when the focus is on a widget that is not a listed field, such as a
    // button.
    if (teclas_.contains(event->key())) {
        teclas_.value(event->key())();
        return;
    }
    KeyboardDialog::keyPressEvent(event);
}

} // namespace kv::closing
