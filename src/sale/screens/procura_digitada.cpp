/*
 * Turns a key pressed on a list into an edit of the search field, so the operator searches without
 * leaving the list.
 */
#include "sale/screens/procura_digitada.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kv::sale {

bool digitar_na_procura(QLineEdit& procura, const QKeyEvent& tecla)
{
    switch (tecla.key()) {
    case Qt::Key_Backspace:
        // Taking at most one character keeps Backspace on an empty field from chopping past its
        // start.
        procura.setText(procura.text().chopped(qMin<qsizetype>(1, procura.text().size())));
        return true;
    case Qt::Key_F12:
        procura.clear();
        return true;
    default:
        break;
    }
    // Key combinations are left for the window's shortcuts.
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString texto = tecla.text();
    if (texto.size() != 1 || !texto[0].isPrint())
        return false;
    procura.setText(procura.text() + texto.toUpper());
    return true;
}

} // namespace kv::sale
