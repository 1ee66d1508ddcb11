/*
 * Lets the operator cancel a gateway payment. The dialog shows the payment's date, form and value,
 * and cancelar sends the cancellation command through the shared ClientePayer. After that, a
 * two-second timer polls the client's reply into Cancelamento until the state is cancelled or
 * refused. cancelar_pagamento_payer runs the dialog modally and prints the shop and customer
 * copies when the last reply's status is kCancelada.
 */
#include "payments/screens/frmcancelatef.h"

#include "core/numbers.h"
#include "payments/mensagens_payer.h"
#include "payments/operacao_payer.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmcancelatef::Tfrmcancelatef(ClientePayer& cliente, platform::Alerts& alerts, Pagamento pagamento, QWidget* parent)
    : QDialog(parent), cliente_(cliente), alerts_(alerts), pagamento_(std::move(pagamento)),
      pnstatus(new QLabel(this)), timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmcancelatef"));
    setWindowTitle(QStringLiteral("Cancelamento de transação TEF"));
    pnstatus->setObjectName(QStringLiteral("pnstatus"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Pagamento recebido em"),
                   new QLabel(pagamento_.quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), this));
    campos->addRow(QStringLiteral("Forma de pagamento"), new QLabel(pagamento_.forma, this));
    campos->addRow(QStringLiteral("Valor R$"),
                   new QLabel(core::format_number(pagamento_.valor, core::NumberRule::Dec2), this));
    auto* btcancelar = new QPushButton(QStringLiteral("F2 - Cancelar pagamento"), this);
    btcancelar->setObjectName(QStringLiteral("btcancelar"));
    btcancelar->setFocusPolicy(Qt::NoFocus);
    auto* btvoltar = new QPushButton(QStringLiteral("ESC - Voltar"), this);
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    btvoltar->setFocusPolicy(Qt::NoFocus);
    connect(btcancelar, &QPushButton::clicked, this, &Tfrmcancelatef::cancelar);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btcancelar);
    botoes->addWidget(btvoltar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CANCELAMENTO DE TEF"), this));
    layout->addLayout(campos);
    layout->addWidget(pnstatus);
    layout->addLayout(botoes);
    // The timer is only set up here and starts once the command has been sent, so tick never polls
    // before that.
    timer->setInterval(2000);
    connect(timer, &QTimer::timeout, this, &Tfrmcancelatef::tick);
}

void Tfrmcancelatef::cancelar()
{
    // executado stops a second send when F2, Enter or the button is pressed again while the first
    // command is still being answered.
    if (executado)
        return;
    executado = cliente_.enviar(comando_cancelamento(pagamento_.idPayer, pagamento_.authorizerId));
    // A failed send beeps, shows the connection message and rejects the dialog, leaving
    // Cancelamento as it was.
    if (!executado) {
        alerts_.beep();
        alerts_.message(kProblemasConexaoPayer);
        reject();
        return;
    }
    timer->start();
}

void Tfrmcancelatef::tick()
{
    // The timer stops while a reply is handled and restarts only for states still worth waiting
    // on, so ticks never overlap and polling ends on a final state.
    timer->stop();
    ++tempo;
    pnstatus->setText(QStringLiteral("Processando - Aguarde... -> ") + QString::number(tempo));
    // A tick with no new reply judges the last one kept in Cancelamento again.
    if (std::optional<TTEF_PAYER_Resp> r = cliente_.resposta())
        Cancelamento = *r;
    switch (OperacaoPayer::estado(Cancelamento)) {
    case OperacaoPayer::Estado::Pendente:
    case OperacaoPayer::Estado::Aprovado:  // the payment's own outcome, still there
        timer->start();
        return;
    case OperacaoPayer::Estado::Cancelado:
        accept();
        return;
    case OperacaoPayer::Estado::Recusado:
        // A rejection reason is shown only when it is present and is not the literal text null;
        // the dialog closes rejected either way.
        if (!Cancelamento.rejectionInfo.isEmpty() && Cancelamento.rejectionInfo != QStringLiteral("null")) {
            alerts_.beep();
            alerts_.message(Cancelamento.rejectionInfo);
        }
        reject();
        return;
    }
}

void Tfrmcancelatef::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cancelar();
        return;
    case Qt::Key_Escape:
        // Once sent, the outcome is awaited: it is the caller's to know.
        if (!executado)
            reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool cancelar_pagamento_payer(QWidget* parent, ClientePayer& cliente, ComprovantesTef& comprovantes,
                              platform::Alerts& alerts, const Tfrmcancelatef::Pagamento& pagamento)
{
    Tfrmcancelatef janela(cliente, alerts, pagamento, parent);
    janela.exec();
    // Only the reply status decides the result; whether the dialog was accepted or rejected is not
    // consulted.
    if (janela.Cancelamento.statusTransaction != kCancelada)
        return false;
    comprovantes.imprimir_vias(janela.Cancelamento.reducedShopPaymentReceipt,
                               janela.Cancelamento.reducedCustomerPaymentReceipt);
    return true;
}

} // namespace kv::payments
