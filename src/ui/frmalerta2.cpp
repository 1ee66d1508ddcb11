/*
 * Extends the alert window with a read-only, scrollable text box for long detail, placed inside
 * the parent's layout.
 */
#include "ui/frmalerta2.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kv::app {

Tfrmalerta2::Tfrmalerta2(QWidget* parent) : Tfrmalerta(parent), memodetalhe(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmalerta2"));
    setMinimumSize(640, 360);
    memodetalhe->setObjectName(QStringLiteral("memodetalhe"));
    // Read-only so the detail can be scrolled but not changed; the stretch of 1 below lets it take
    // the extra height.
    memodetalhe->setReadOnly(true);
    // Above the buttons, below the two lines.
    corpo()->insertWidget(2, memodetalhe, 1);
}

void Tfrmalerta2::set_detalhe(const QString& detalhe)
{
    memodetalhe->setPlainText(detalhe);
}

} // namespace kv::app
