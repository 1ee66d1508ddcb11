#pragma once

// What a PIX charge shows while it runs: the screen Tfrmpix and, when the
// terminal has one, its copy on the customer's monitor.

#include <QString>

namespace kv::payments {

class VisorPix {
public:
    virtual ~VisorPix() = default;
    // The status panel, on both screens.
    virtual void mostrar_mensagem(const QString& texto) = 0;
    virtual void mostrar_tempo(int segundos) = 0;
    // "ENTER - Tentar Novamente" and "ESC - Cancelar".
    virtual void mostrar_botoes() = 0;
    virtual void mostrar_qrcode(const QString& brCode) = 0;
    // An alert that closes itself after that many seconds.
    virtual void aviso_temporizado(const QString& texto, int segundos) = 0;
    virtual void fechar_segunda_tela() = 0;
    // The charge or refund is over: both screens close.
    virtual void fechar() = 0;
};

} // namespace kv::payments
