#pragma once

#include "ui/keyboard_dialog.h"

namespace kv::customers {

// "Visualização de imagem": one picture, under a title.
class Tfrmimagem : public app::KeyboardDialog {
    Q_OBJECT
public:
    static void mostrar(QWidget* parent, const QString& titulo, const QString& arquivo);

    Tfrmimagem(const QString& titulo, const QString& arquivo, QWidget* parent = nullptr);
};

} // namespace kv::customers
