#pragma once

#include "ui/keyboard_dialog.h"
#include "sale/screens/contexto_busca.h"

class QPlainTextEdit;

namespace kv::sale {

// "Edição de informações" for a product: its observation file, saved into
// the file and into the application text the text search reads. Enter
// writes a new line; "&Salvar" saves and closes, "ESC - Voltar" closes.
class Tfrmobsprod : public app::KeyboardDialog {
    Q_OBJECT
public:
    Tfrmobsprod(ContextoBusca& contexto, int codigo, QWidget* parent = nullptr);

    // True once saved.
    static bool editar(QWidget* parent, ContextoBusca& contexto, int codigo);

public slots:
    // "&Salvar": closes only when both the product and its file were written.
    void accept() override;

private:
    ContextoBusca& contexto_;
    int codigo_;
    QPlainTextEdit* memo;
};

} // namespace kv::sale
