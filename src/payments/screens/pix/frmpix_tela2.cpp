/*
 * Separate top-level window built from the shared PIX panel. Qt::Window makes it its own window
 * even though it is parented to the PIX dialog, which frees it. The dialog positions it, shows it,
 * and forwards time, message and QR image to it.
 */
#include "payments/screens/pix/frmpix_tela2.h"

#include "payments/screens/pix/painel_pix.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmpix_tela2::Tfrmpix_tela2(const QString& forma, const QString& valor, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("PIX - Comunicando"));
    PainelPix painel = montar_painel_pix(this, forma, valor);
    lb_tempo = painel.tempo;
    pnmensagem = painel.mensagem;
    qrcode = painel.qrcode;
}

bool Tfrmpix_tela2::posicionar_no_segundo_monitor()
{
    const QList<QScreen*> monitores = QGuiApplication::screens();
    if (monitores.size() < 2)
        return false;
    // Uses the second entry of Qt's screen list.
    const QRect area = monitores.at(1)->geometry();
    // For example, a screen at x = 1920 sized 1920×1080 gives the geometry (1940, 0, 1920, 1080).
    setGeometry(area.left() + 20, area.top(), area.width(), area.height());
    return true;
}

void Tfrmpix_tela2::mostrar_tempo(int segundos) { lb_tempo->setText(QString::number(segundos)); }

void Tfrmpix_tela2::mostrar_mensagem(const QString& texto) { pnmensagem->setText(texto); }

void Tfrmpix_tela2::mostrar_qrcode(const QImage& imagem) { mostrar_qrcode_no_rotulo(qrcode, imagem); }

QString Tfrmpix_tela2::mensagem() const { return pnmensagem->text(); }

} // namespace kv::payments
