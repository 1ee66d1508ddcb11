#pragma once

#include "payments/campo_tef.h"
#include "platform/alerts.h"

#include <QDialog>

class QLabel;

namespace kv::payments {

// "Forneça a informação": a field the card interface asks for. Typing goes
// through the field's rules (money typed cents first, letters upper-cased,
// masked characters shown as "*"); Enter checks the length and closes with
// the answer, Esc cancels.
class Tfrmobtemcampotefpaygo : public QDialog {
    Q_OBJECT
public:
    Tfrmobtemcampotefpaygo(const PerguntaCampo& pergunta, platform::Alerts& alerts, QWidget* parent = nullptr);

    const std::optional<QString>& resposta() const { return resposta_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirmar();
    void mostrar();

    platform::Alerts& alerts_;
    EntradaCampoTef entrada_;
    QLabel* lbvalor;
    std::optional<QString> resposta_;
};

} // namespace kv::payments
