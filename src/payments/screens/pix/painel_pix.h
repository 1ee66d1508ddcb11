#pragma once

// The part both PIX screens share: payment form, amount, seconds counter,
// status panel and QR code image, one above the other.

#include <QImage>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace kv::payments {

struct PainelPix {
    QVBoxLayout* layout;
    QLabel* tempo;
    QLabel* mensagem;
    QLabel* qrcode;
};

// Lays the panel out on `janela`; `valor` as shown ("R$ 25,90").
PainelPix montar_painel_pix(QWidget* janela, const QString& forma, const QString& valor);

// The QR code enlarged to the label's size without blurring its modules.
void mostrar_qrcode_no_rotulo(QLabel* rotulo, const QImage& imagem);

} // namespace kv::payments
