/*
 * Routes Enter and Esc in a consultation window to the subclass's consult, confirm and cancel
 * actions. The two request fields are filtered apart, so that Enter in them moves on or consults
 * instead of confirming.
 */
#include "remote/screens/janela_consulta.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kv::remote {

void JanelaConsulta::campos_do_pedido(QLineEdit* documento, QLineEdit* consulta)
{
    documento_ = documento;
    consulta_ = consulta;
    documento_->installEventFilter(this);
    consulta_->installEventFilter(this);
}

bool JanelaConsulta::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the two fields registered by campos_do_pedido are taken here. Until it
    // is called both pointers are null, and every event passes on.
    if (event->type() != QEvent::KeyPress || (watched != documento_ && watched != consulta_))
        return KeyboardDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == documento_) {
            consulta_->setFocus();
            consulta_->selectAll();
        } else {
            btconsultarClick();
        }
        // Returning true consumes the key, so the dialog's keyPressEvent does not also run
        // btconfirmarClick for the same Enter.
        return true;
    case Qt::Key_Escape:
        btcancelarClick();
        return true;
    default:
        return KeyboardDialog::eventFilter(watched, event);
    }
}

void JanelaConsulta::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btconfirmarClick();
        break;
    case Qt::Key_Escape:
        btcancelarClick();
        break;
    default:
        KeyboardDialog::keyPressEvent(event);
    }
}

} // namespace kv::remote
