/*
 * PIX dialog that displays what FluxoPagamentoPix reports through the VisorPix overrides and sends
 * the operator's keys and buttons back to it. exec_pagamento or exec_devolucao stores the start in
 * inicio_, and the first show runs it on the next event-loop pass. Closing the window is refused
 * until the flow calls fechar, which ends the dialog as Accepted when the charge was approved or
 * refunded. Message, time and QR updates are mirrored on the optional second-monitor copy.
 */
#include "payments/screens/pix/frmpix.h"

#include "core/numbers.h"
#include "payments/screens/pix/frmpix_tela2.h"
#include "payments/screens/pix/imagem_qrcode.h"
#include "payments/screens/pix/painel_pix.h"
#include "ui/frmalerta.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::payments {

namespace {

// `pix_QRCode` 2: the QR code is printed for the customer.
constexpr int kQrImpresso = 2;

} // namespace

Tfrmpix::Tfrmpix(FluxoPagamentoPix& fluxo, const ConfiguracaoPix& config, ImprimirRelatorioPix imprimir,
                 const QString& forma, double valor, QWidget* parent)
    : QDialog(parent), fluxo_(fluxo), config_(config), imprimir_(std::move(imprimir))
{
    setWindowTitle(QStringLiteral("PIX - Comunicando"));
    const QString valorTexto = QStringLiteral("R$ ") + core::format_number(valor, core::NumberRule::Dec2);
    PainelPix painel = montar_painel_pix(this, forma, valorTexto);
    lb_tempo = painel.tempo;
    pnmensagem = painel.mensagem;
    qrcode = painel.qrcode;
    auto* botoes = new QHBoxLayout;
    bttentar = new QPushButton(QStringLiteral("ENTER - Tentar Novamente"), this);
    btcancelar = new QPushButton(QStringLiteral("ESC - Cancelar"), this);
    for (QPushButton* botao : {bttentar, btcancelar}) {
        botao->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(botao);
    }
    bttentar->hide();
    painel.layout->addLayout(botoes);
    connect(bttentar, &QPushButton::clicked, this, [this] { fluxo_.tentar_novamente(); });
    connect(btcancelar, &QPushButton::clicked, this, [this] { fluxo_.cancelar(); });

    // The copy is kept only when a second monitor exists. Otherwise it is deleted at once, so
    // tela2_ stays null and every mirror call skips it.
    if (config_.segundaTela) {
        tela2_ = new Tfrmpix_tela2(forma, valorTexto, this);
        if (!tela2_->posicionar_no_segundo_monitor()) {
            delete tela2_;
            tela2_ = nullptr;
        }
    }
}

Tfrmpix::~Tfrmpix() = default;

void Tfrmpix::exec_pagamento()
{
    // Only stored here; showEvent runs it after the window is up, inside exec.
    inicio_ = [this] { fluxo_.iniciar_pagamento(*this); };
    exec();
}

void Tfrmpix::exec_devolucao(const QString& e2e, const QString& valor)
{
    // e2e and valor are captured by value, since the lambda runs later inside exec.
    inicio_ = [this, e2e, valor] { fluxo_.iniciar_devolucao(*this, e2e, valor); };
    exec();
}

void Tfrmpix::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!primeira_abertura)
        return;
    primeira_abertura = false;
    // setWindowState is called here rather than before exec, and only on the first show.
    setWindowState(windowState() | Qt::WindowMaximized);
    if (tela2_)
        tela2_->show();
    // The counter reads 0 before the flow reports any time.
    mostrar_tempo(0);
    // Started once the window is up, so that alerts of the start have it behind them.
    QTimer::singleShot(0, this, [this] {
        if (inicio_)
            inicio_();
    });
}

void Tfrmpix::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In refund mode Enter retries even with the buttons hidden; in payment mode it retries
        // only after mostrar_botoes.
        if (bttentar->isVisible() || fluxo_.modo_devolucao())
            fluxo_.tentar_novamente();
        return;
    // Esc always goes to the flow, which decides whether and how the screen ends.
    case Qt::Key_Escape: fluxo_.cancelar(); return;
    default: QDialog::keyPressEvent(event);
    }
}

// Closing the window is ESC: a charge still active is not left behind unasked.
void Tfrmpix::closeEvent(QCloseEvent* event)
{
    if (encerrado_) {
        event->accept();
        return;
    }
    event->ignore();
    fluxo_.cancelar();
}

QString Tfrmpix::mensagem() const { return pnmensagem->text(); }

// Uses !isHidden rather than isVisible, so the answer reflects mostrar_botoes even while the
// window is not on screen.
bool Tfrmpix::botoes_visiveis() const { return !bttentar->isHidden(); }

void Tfrmpix::mostrar_mensagem(const QString& texto)
{
    pnmensagem->setText(texto);
    if (tela2_)
        tela2_->mostrar_mensagem(texto);
}

void Tfrmpix::mostrar_tempo(int segundos)
{
    lb_tempo->setText(QString::number(segundos));
    if (tela2_)
        tela2_->mostrar_tempo(segundos);
}

void Tfrmpix::mostrar_botoes()
{
    bttentar->show();
    btcancelar->show();
}

void Tfrmpix::mostrar_qrcode(const QString& brCode)
{
    // The image is kept even when the code is printed, so imagem_qrcode_atual still returns it.
    imagem_ = imagem_qrcode(brCode);
    if (config_.exibicaoQrCode == kQrImpresso) {
        if (imprimir_)
            imprimir_(QStringLiteral("</ce><qrcode_largura>8</qrcode_largura><qrcode>") + brCode
                      + QStringLiteral("</qrcode></lf>"));
        return;
    }
    // 0, and 1 (the pin pad, whose display this terminal does not drive):
    // on the screens.
    mostrar_qrcode_no_rotulo(qrcode, imagem_);
    if (tela2_)
        tela2_->mostrar_qrcode(imagem_);
}

void Tfrmpix::aviso_temporizado(const QString& texto, int segundos)
{
    // Over the window below, so that it outlives this one, closing by itself.
    auto* alerta = new app::Tfrmalerta(parentWidget());
    alerta->setAttribute(Qt::WA_DeleteOnClose);
    alerta->set_textos(texto, QStringLiteral("* * *"));
    alerta->show();
    // The single-shot timer is tied to alerta, so it does nothing if the alert was closed and
    // deleted first.
    QTimer::singleShot(segundos * 1000, alerta, &QWidget::close);
}

void Tfrmpix::fechar_segunda_tela()
{
    if (tela2_)
        tela2_->hide();
}

void Tfrmpix::fechar()
{
    // Set before done(), so the closeEvent that follows is accepted instead of turned into a
    // cancel.
    encerrado_ = true;
    fechar_segunda_tela();
    done(fluxo_.aprovado() || fluxo_.devolvido() ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace kv::payments
