/*
 * A modal dialog base that takes Enter and Esc itself and builds a button row for subclasses to
 * lay out. make_key_buttons wires its OK button to accept and its Voltar button to reject, so the
 * keys and the mouse end the dialog the same way.
 */
#include "ui/keyboard_dialog.h"

#include <QHBoxLayout>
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

KeyboardDialog::KeyButtons KeyboardDialog::make_key_buttons(const QString& okCaption)
{
    const auto button = [this](const QString& caption, const char* name) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        // Because they never hold the focus, neither button becomes the target of Enter, so only
        // keyPressEvent decides what Enter does.
        made->setFocusPolicy(Qt::NoFocus);
        made->setAutoDefault(false);
        return made;
    };
    KeyButtons buttons{button(okCaption, "btok"), button(QStringLiteral("ESC - Voltar"), "btvoltar"), new QHBoxLayout};
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.voltar);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.voltar, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

} // namespace kv::app
