#pragma once
// "Inutilização de numeração": the operator voids one NFC-e number by hand.

#include "fiscal/emissao/contexto_nfce.h"
#include "platform/alerts.h"
#include "ui/keyboard_dialog.h"

#include <functional>

class QLineEdit;

namespace kv::fiscal {

class Tfrmanular : public app::KeyboardDialog {
    Q_OBJECT
public:
    using Inutilizar = std::function<DesfechoNfce(qint64 numero)>;

    Tfrmanular(platform::Alerts& alertas, Inutilizar inutilizar, QWidget* parent = nullptr);

    // "&Inutilizar": a number and a justification longer than 15
    // characters, then the request; the operator is told its real outcome.
    void btinutilizarClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    platform::Alerts& alertas_;
    Inutilizar inutilizar_;
    QLineEdit* edtnumero;
    QLineEdit* edtjustificativa;
};

}  // namespace kv::fiscal
