#pragma once

#include "ui/keyboard_dialog.h"
#include "customers/aviso_aniversario.h"

namespace kv::customers {

// "Atenção Aniversário Próximo": the headline, the customer's code and name
// and "Data de nascimento é: ". Enter or Esc closes it.
class Tfrmavisoaniver : public app::KeyboardDialog {
    Q_OBJECT
public:
    explicit Tfrmavisoaniver(const AvisoAniversario& aviso, QWidget* parent = nullptr);

    static void mostrar(QWidget* parent, const AvisoAniversario& aviso);
};

} // namespace kv::customers
