/*
 * Runs one card-interface operation per opening of the dialog. The first show schedules ativar on
 * the next event-loop pass. ativar registers the dialog as the module's screens and dispatches on
 * tipo_ to the operation object. A payment keeps the dialog open after a failure, so the retry
 * button or Enter calls pagar again; administrative and cancellation operations close with
 * Accepted once their call returns. The one-second timer counts elapsed seconds in lb_tempo only
 * around each call. The destructor unregisters the screens from the module.
 */
#include "payments/screens/frmtefpaygo.h"

#include "core/numbers.h"
#include "payments/screens/paineis_tef.h"
#include "payments/screens/frmalertatef.h"
#include "payments/screens/frmmenutefpaygo.h"
#include "payments/screens/frmobtemcampotefpaygo.h"
#include "payments/screens/imagem_qrcode.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::payments {

namespace {

// The buttons never take focus, so Enter and Esc reach keyPressEvent instead of activating a
// focused button.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

Tfrmtefpaygo::Tfrmtefpaygo(ModuloTef& modulo, data::Connection& shared, Tipo tipo, QWidget* parent)
    : QDialog(parent), modulo_(modulo), operacao_(modulo, shared), tipo_(tipo),
      pnmensagem(painel_tef("pnmensagem", 16, this)), pnforma(painel_tef("pnforma", 14, this)),
      pnvalor(painel_tef("pnvalor", 14, this)), lb_tempo(painel_tef("lb_tempo", 10, this)),
      imagem_qrcode_(new QLabel(this)), bttentar(botao(QStringLiteral("ENTER - Tentar Novamente"), "bttentar", this)),
      btcancelar(botao(QStringLiteral("ESC - Cancelar"), "btcancelar", this)), timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmtefpaygo"));
    setWindowTitle(QStringLiteral("TEF - Comunicando"));
    imagem_qrcode_->setObjectName(QStringLiteral("qrcode"));
    imagem_qrcode_->setAlignment(Qt::AlignCenter);
    // The QR label stays hidden until qrcode() receives text. The retry button stays hidden until
    // a payment ends unapproved.
    imagem_qrcode_->hide();
    bttentar->hide();
    connect(bttentar, &QPushButton::clicked, this, &Tfrmtefpaygo::pagar);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Comunicação com PAYER"), this);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    layout->addWidget(pnforma);
    layout->addWidget(pnvalor);
    // Stretch 1 gives the message panel all spare height, so long wrapped messages push the other
    // rows apart rather than being cut.
    layout->addWidget(pnmensagem, 1);
    layout->addWidget(imagem_qrcode_);
    layout->addWidget(lb_tempo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(bttentar);
    botoes->addWidget(btcancelar);
    layout->addLayout(botoes);
    // Each tick adds one second to tempo; pagar, ativar and depois_do_pagamento start and stop the
    // timer around each call.
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &Tfrmtefpaygo::tick);
}

Tfrmtefpaygo::~Tfrmtefpaygo()
{
    // Clears the module's pointer so it is not left pointing at a destroyed dialog.
    modulo_.set_telas(nullptr);
}

void Tfrmtefpaygo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires on every show; ativado_ limits the operation to the first one.
    if (ativado_)
        return;
    ativado_ = true;
    // After the window is on screen, so the interface's dialogue opens over it.
    QTimer::singleShot(0, this, &Tfrmtefpaygo::ativar);
}

// The Pagamento case returns with the dialog still open, because depois_do_pagamento decides
// between accept and offering a retry. The other two cases fall through to stop the timer and
// accept.
void Tfrmtefpaygo::ativar()
{
    modulo_.set_telas(this);
    tempo = 0;
    lb_tempo->setText(QString::number(tempo));
    switch (tipo_) {
    case Pagamento:
        pnforma->setText(pagamento_TEF.Forma_Pagamento);
        pnvalor->setText(QStringLiteral("R$ ") +
                         core::format_number(pagamento_TEF.Requisicao_valor, core::NumberRule::Dec2));
        // Prepared once here, so later retries through pagar reuse the same prepared request.
        operacao_.preparar(pagamento_TEF);
        pagar();
        return;
    case Administrativo:
        timer->start();
        operacao_.administrativo();
        break;
    case Cancelamento:
        pnvalor->setText(QStringLiteral("R$ ") +
                         core::format_number(pagamento_TEF_resposta.valor, core::NumberRule::Dec2));
        timer->start();
        operacao_.cancelar(pagamento_TEF, pagamento_TEF_resposta);
        break;
    }
    // Administrative and cancellation operations end here with Accepted whatever the call
    // produced.
    timer->stop();
    accept();
}

// Shared by the first attempt and every retry. Hiding bttentar first also makes keyPressEvent
// ignore Enter while this attempt runs.
void Tfrmtefpaygo::pagar()
{
    bttentar->hide();
    timer->start();
    operacao_.pagar(pagamento_TEF);
    depois_do_pagamento();
}

void Tfrmtefpaygo::depois_do_pagamento()
{
    timer->stop();
    // Only the approved status closes the dialog. Any other status leaves the dialog open with
    // both buttons, so Esc rejects with pagamento_TEF holding that outcome.
    if (pagamento_TEF.Retorno_TEF.statusTransaction == kAprovada) {
        accept();
        return;
    }
    // An operator cancellation shows the waiting text instead of an alert.
    if (modulo_.cancelado_pelo_operador()) {
        pnmensagem->setText(kAguardandoProcessamento);
    } else {
        const QString motivo = pagamento_TEF.Retorno_TEF.rejectionInfo;
        // The literal "null" counts as no reason, like an empty one, so no beep or alert is raised
        // for it.
        if (!motivo.isEmpty() && motivo != QStringLiteral("null")) {
            modulo_.alerts().beep();
            modulo_.alerts().message(motivo);
        }
    }
    bttentar->show();
    btcancelar->show();
}

void Tfrmtefpaygo::tick()
{
    ++tempo;
    lb_tempo->setText(QString::number(tempo));
}

void Tfrmtefpaygo::keyPressEvent(QKeyEvent* event)
{
    // Enter retries only while the retry button is shown, that is, after an unapproved payment.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && bttentar->isVisible()) {
        pagar();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrmtefpaygo::mensagem(const QString& texto)
{
    pnmensagem->setText(texto);
}

void Tfrmtefpaygo::alerta_temporizado(const QString& texto, int segundos)
{
    Tfrmalertatef alerta(texto, segundos, this);
    alerta.exec();
}

// Each of these hooks runs a nested modal dialog parented here and returns only once that dialog
// is closed. This one returns the menu's escolha().
int Tfrmtefpaygo::menu(const QString& titulo, const QStringList& opcoes)
{
    Tfrmmenutefpaygo janela(titulo, opcoes, modulo_.alerts(), this);
    janela.exec();
    return janela.escolha();
}

std::optional<QString> Tfrmtefpaygo::campo(const PerguntaCampo& pergunta)
{
    Tfrmobtemcampotefpaygo janela(pergunta, modulo_.alerts(), this);
    janela.exec();
    return janela.resposta();
}

void Tfrmtefpaygo::qrcode(const QString& texto)
{
    // An empty text clears and hides the image, so the same hook both shows and removes a code.
    if (texto.isEmpty()) {
        imagem_qrcode_->clear();
        imagem_qrcode_->hide();
        return;
    }
    imagem_qrcode_->setPixmap(QPixmap::fromImage(imagem_qrcode(texto)));
    imagem_qrcode_->show();
}

void Tfrmtefpaygo::processar_eventos()
{
    // Serves pending events, so the timer, repaints and key presses are handled between the
    // module's steps.
    QCoreApplication::processEvents();
}

} // namespace kv::payments
