/*
 * A modal dialog base in which Enter accepts and Escape rejects, whichever child has focus. Other
 * keys go to QDialog.
 */
#include "app/windows/keyboard_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace kv::app {

KeyboardDialog::KeyboardDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
}

void KeyboardDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

QPushButton* KeyboardDialog::makeKeyButton(const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    // A click on a key button leaves focus where it was, and the button never becomes the default,
    // so Enter still reaches `keyPressEvent`.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace kv::app
