#pragma once
// The keys of the consultation windows: Enter in the document moves to the
// field after it, Enter there consults, Enter anywhere else confirms, and
// Esc cancels from anywhere.

#include "ui/keyboard_dialog.h"

class QLineEdit;

namespace kv::remote {

class JanelaConsulta : public app::KeyboardDialog {
    Q_OBJECT
public:
    virtual void btconsultarClick() = 0;  // "Consultar"
    virtual void btconfirmarClick() = 0;  // "Confirmar"
    virtual void btcancelarClick() = 0;   // "ESC - Cancelar"

protected:
    using KeyboardDialog::KeyboardDialog;

    // The document field and the one that consults on Enter.
    void campos_do_pedido(QLineEdit* documento, QLineEdit* consulta);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* documento_ = nullptr;
    QLineEdit* consulta_ = nullptr;
};

} // namespace kv::remote
