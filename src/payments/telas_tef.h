#pragma once
// The windows that answer the card interface while it runs: the payment
// screen's panel and QR image, the timed alert `Tfrmalertatef`, the menu
// `Tfrmmenutefpaygo` and the field `Tfrmobtemcampotefpaygo`.

#include "payments/card_tef_api.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::payments {

class TelasTef {
public:
    virtual ~TelasTef() = default;
    // The payment screen's message panel; empty blanks it.
    virtual void mensagem(const QString& texto) = 0;
    // "Atenção" with a countdown on OK, confirmed by itself at the end.
    virtual void alerta_temporizado(const QString& texto, int segundos) = 0;
    // "Selecione uma opção": the option chosen, from 0; -1 for ESC.
    virtual int menu(const QString& titulo, const QStringList& opcoes) = 0;
    // "Forneça a informação": the answer; nothing for ESC.
    virtual std::optional<QString> campo(const PerguntaCampo& pergunta) = 0;
    // The QR code on the payment screen; empty hides it.
    virtual void qrcode(const QString& texto) = 0;
    // Lets the screen repaint and take ESC while the interface waits.
    virtual void processar_eventos() = 0;
};

} // namespace kv::payments
