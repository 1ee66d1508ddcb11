#pragma once

#include "customers/ficha_cliente.h"
#include "platform/alerts.h"
#include "ui/keyboard_dialog.h"

#include <optional>

class QLineEdit;

namespace kv::customers {

// The editor of one contact of a person: name, description, telephone and
// e-mail. A contact needs a name or a telephone.
class Tfrmcontato : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The contact as edited, nothing after "ESC - Voltar".
    static std::optional<ContatoCliente> editar(QWidget* parent, platform::Alerts& alerts, const ContatoCliente& contato);

    Tfrmcontato(platform::Alerts& alerts, const ContatoCliente& contato, QWidget* parent = nullptr);

    ContatoCliente contato() const;
    void accept() override;

private:
    platform::Alerts& alerts_;
    QLineEdit* edtnome;
    QLineEdit* edtdescricao;
    QLineEdit* edttelefone;
    QLineEdit* edtemail;
};

} // namespace kv::customers
