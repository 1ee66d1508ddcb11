#pragma once

#include "ui/keyboard_dialog.h"

#include <QPixmap>

namespace kv::sale {

// "Visualização de imagem": one picture under the title it is given, closed by
// Enter or Esc.
class Tfrmimagem : public app::KeyboardDialog {
    Q_OBJECT
public:
    Tfrmimagem(const QPixmap& imagem, const QString& titulo, QWidget* parent = nullptr);
};

} // namespace kv::sale
