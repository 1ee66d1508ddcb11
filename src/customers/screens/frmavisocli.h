#pragma once

#include "ui/keyboard_dialog.h"
#include "customers/ficha_cliente.h"
#include "customers/screens/contexto_clientes.h"

namespace kv::customers {

// "A T E N Ç Ã O": the register data and contacts of a customer marked
// `alerta`, with the text of the customer's note. Esc closes it.
class Tfrmavisocli : public app::KeyboardDialog {
    Q_OBJECT
public:
    explicit Tfrmavisocli(const FichaCliente& ficha, QWidget* parent = nullptr);

    static void mostrar(QWidget* parent, const FichaCliente& ficha);
    // Shown only when customer `codigo` is marked `alerta`; a failing
    // database is reported instead.
    static void avisar(QWidget* parent, ContextoClientes& ctx, int codigo);
};

} // namespace kv::customers
