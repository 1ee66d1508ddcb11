/*
 * Shows the given picture centred in a label inside a resizable scroll area, with the title the
 * caller gives and the usual key-button row beneath it, in a window that starts at 640 by 520.
 */
#include "sale/screens/frmimagem.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::sale {

Tfrmimagem::Tfrmimagem(const QPixmap& imagem, const QString& titulo, QWidget* parent) : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmimagem"));
    setWindowTitle(titulo);
    auto* img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    img->setPixmap(imagem);
    img->setAlignment(Qt::AlignCenter);
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidget(img);
    rolagem->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rolagem, 1);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(640, 520);
}

} // namespace kv::sale
