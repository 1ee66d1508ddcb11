#pragma once

#include <QWidget>

class QLabel;

namespace kv::payments {

// The customer's copy of the PIX screen on the second monitor: form, amount,
// seconds, status and QR code.
class Tfrmpix_tela2 : public QWidget {
    Q_OBJECT
public:
    Tfrmpix_tela2(const QString& forma, const QString& valor, QWidget* parent = nullptr);

    // On the second monitor, 20 pixels in from its left edge, its full size;
    // false when the machine has a single monitor.
    bool posicionar_no_segundo_monitor();
    void mostrar_tempo(int segundos);
    void mostrar_mensagem(const QString& texto);
    void mostrar_qrcode(const QImage& imagem);

    QString mensagem() const;

private:
    QLabel* lb_tempo;
    QLabel* pnmensagem;
    QLabel* qrcode;
};

} // namespace kv::payments
