/*
 * Builds the layout both PIX windows share and scales QR images into its label. montar_painel_pix
 * stacks form, amount, seconds, message and QR label and returns the pieces the windows update
 * later. The QR label takes the stretch and a minimum of kLadoQrCode pixels on each side.
 */
#include "payments/screens/pix/painel_pix.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace kv::payments {

namespace {

constexpr int kLadoQrCode = 320;

QLabel* rotulo(QWidget* janela, const QString& texto, int pontos, const QString& nome)
{
    auto* label = new QLabel(texto, janela);
    label->setObjectName(nome);
    label->setAlignment(Qt::AlignCenter);
    QFont fonte = label->font();
    fonte.setPointSize(pontos);
    fonte.setBold(true);
    label->setFont(fonte);
    return label;
}

} // namespace

PainelPix montar_painel_pix(QWidget* janela, const QString& forma, const QString& valor)
{
    auto* layout = new QVBoxLayout(janela);
    // Form and amount labels are not returned, so they keep their text for the window's life.
    PainelPix painel{layout, rotulo(janela, QStringLiteral("0"), 14, QStringLiteral("lb_tempo")),
                     rotulo(janela, QStringLiteral("COMUNICANDO..."), 18, QStringLiteral("pnmensagem")),
                     new QLabel(janela)};
    painel.qrcode->setObjectName(QStringLiteral("qrcode"));
    painel.qrcode->setAlignment(Qt::AlignCenter);
    painel.qrcode->setMinimumSize(kLadoQrCode, kLadoQrCode);
    layout->addWidget(rotulo(janela, forma, 18, QStringLiteral("pnforma")));
    layout->addWidget(rotulo(janela, valor, 22, QStringLiteral("pnvalor")));
    layout->addWidget(painel.tempo);
    layout->addWidget(painel.mensagem);
    layout->addWidget(painel.qrcode, 1);
    return painel;
}

void mostrar_qrcode_no_rotulo(QLabel* rotulo, const QImage& imagem)
{
    // A null image, as when encoding fails, leaves the label empty.
    if (imagem.isNull()) {
        rotulo->clear();
        return;
    }
    // The side is rounded down to a whole multiple of the image width, so every module becomes an
    // equal square. For example, a width of 27 gives 320 − 320 % 27 = 297 = 27 × 11, which is 11
    // pixels a module, kept sharp by FastTransformation.
    const int lado = kLadoQrCode - kLadoQrCode % imagem.width();
    rotulo->setPixmap(QPixmap::fromImage(imagem.scaled(lado, lado, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

} // namespace kv::payments
