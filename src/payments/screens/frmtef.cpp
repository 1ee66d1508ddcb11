/*
 * Runs one payment through the gateway client behind a modal dialog. The first show schedules
 * ativar, which prepares the request and sends it. A one-second timer then asks OperacaoPayer for
 * the state: approval accepts, cancellation rejects, refusal offers a retry, and a pending state
 * keeps polling. pagamento_TEF is both the request read when the dialog first shows and the record
 * the caller reads afterwards.
 */
#include "payments/screens/frmtef.h"

#include "core/numbers.h"
#include "payments/screens/paineis_tef.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmtef::Tfrmtef(OperacaoPayer& operacao, platform::Alerts& alerts, QWidget* parent)
    : QDialog(parent), operacao_(operacao), alerts_(alerts), pnmensagem(painel_tef("pnmensagem", 14, this)),
      pnforma(painel_tef("pnforma", 14, this)), pnvalor(painel_tef("pnvalor", 14, this)), lb_tempo(painel_tef("lb_tempo", 14, this)),
      pnok(new QWidget(this)), bttentar(new QPushButton(QStringLiteral("ENTER - Tentar Novamente"), pnok)),
      btcancelar(new QPushButton(QStringLiteral("ESC - Cancelar"), pnok)), timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmtef"));
    setWindowTitle(QStringLiteral("TEF - Comunicando"));
    pnok->setObjectName(QStringLiteral("pnok"));
    bttentar->setObjectName(QStringLiteral("bttentar"));
    btcancelar->setObjectName(QStringLiteral("btcancelar"));
    bttentar->setFocusPolicy(Qt::NoFocus);
    btcancelar->setFocusPolicy(Qt::NoFocus);
    connect(bttentar, &QPushButton::clicked, this, &Tfrmtef::enviar);
    connect(btcancelar, &QPushButton::clicked, this, &Tfrmtef::esc);
    auto* botoes = new QHBoxLayout(pnok);
    botoes->addWidget(bttentar);
    botoes->addWidget(btcancelar);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Comunicação com PAYER"), this);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    layout->addWidget(pnforma);
    layout->addWidget(pnvalor);
    layout->addWidget(pnmensagem, 1);
    layout->addWidget(lb_tempo);
    layout->addWidget(pnok);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &Tfrmtef::tick);
}

void Tfrmtef::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ativado_)
        return;
    ativado_ = true;
    // The call is deferred to the event loop so the window is on screen before the first send;
    // ativado_ stops a second show from sending again.
    QTimer::singleShot(0, this, &Tfrmtef::ativar);
}

void Tfrmtef::ativar()
{
    bttentar->hide();
    bttentar->setEnabled(false);
    pnforma->setText(pagamento_TEF.Forma_Pagamento);
    pnvalor->setText(QStringLiteral("R$ ") + core::format_number(pagamento_TEF.Requisicao_valor, core::NumberRule::Dec2));
    tempo = 0;
    // preparar runs once per dialog, while enviar also serves as the retry path and does not
    // prepare again.
    operacao_.preparar(pagamento_TEF);
    enviar();
}

void Tfrmtef::enviar()
{
    bttentar->hide();
    if (operacao_.enviar_pagamento(pagamento_TEF)) {
        timer->start();
        return;
    }
    alerts_.beep();
    alerts_.message(pagamento_TEF.Resposta);
    pnok->show();
    reject();
}

void Tfrmtef::tick()
{
    // Stopping the timer first keeps a slow consultar from stacking ticks. Only the pending state
    // restarts it, so polling stops on any final state.
    timer->stop();
    ++tempo;
    lb_tempo->setText(QString::number(tempo));
    // A request not marked as sent has nothing to poll, so the dialog rejects.
    if (!pagamento_TEF.executado) {
        reject();
        return;
    }
    switch (operacao_.consultar(pagamento_TEF)) {
    case OperacaoPayer::Estado::Aprovado:
        accept();
        return;
    case OperacaoPayer::Estado::Cancelado:
        reject();
        return;
    case OperacaoPayer::Estado::Recusado: {
        // Clearing cancelando_ on refusal lets Esc send a new cancellation after a retry.
        cancelando_ = false;
        const QString motivo = pagamento_TEF.Retorno_TEF.rejectionInfo;
        if (!motivo.isEmpty() && motivo != QStringLiteral("null")) {
            alerts_.beep();
            alerts_.message(motivo);
        }
        pnok->show();
        bttentar->setEnabled(true);
        bttentar->show();
        return;
    }
    case OperacaoPayer::Estado::Pendente:
        pnmensagem->setText(cancelando_ ? kCancelandoPagamento : kAguardandoProcessamento);
        pnok->hide();
        timer->start();
        return;
    }
}

void Tfrmtef::esc()
{
    // The payment counts as pending only while it has been sent and the timer runs. Otherwise, as
    // after a refusal, Esc simply closes.
    const bool pendente = pagamento_TEF.executado && timer->isActive();
    if (!pendente) {
        reject();
        return;
    }
    // A cancellation already sent is not sent again; polling goes on for its outcome.
    if (cancelando_)
        return;
    if (!operacao_.cancelar_pendente(pagamento_TEF)) {
        alerts_.beep();
        alerts_.message(kProblemasConexaoPayer);
        reject();
        return;
    }
    cancelando_ = true;
    pnmensagem->setText(kCancelandoPagamento);
}

void Tfrmtef::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        esc();
        return;
    }
    // Enter retries only while the retry button shows, which happens only after a refusal.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && bttentar->isVisible()) {
        enviar();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kv::payments
