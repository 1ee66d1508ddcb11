#pragma once

#include "payments/cliente_payer.h"
#include "payments/comprovantes_tef.h"

#include <QDateTime>
#include <QDialog>

class QLabel;
class QTimer;

namespace kv::payments {

// "Cancelamento de transação TEF": the cancellation of a gateway payment.
// F2 (or Enter) sends it and the outcome is polled every two seconds; Esc
// goes back without sending anything.
class Tfrmcancelatef : public QDialog {
    Q_OBJECT
public:
    struct Pagamento {
        QString idPayer;
        QString authorizerId;
        QString forma;
        QDateTime quando;
        double valor = 0;
    };

    Tfrmcancelatef(ClientePayer& cliente, platform::Alerts& alerts, Pagamento pagamento, QWidget* parent = nullptr);

    bool executado = false;
    int tempo = 0;
    TTEF_PAYER_Resp Cancelamento;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cancelar();
    void tick();

    ClientePayer& cliente_;
    platform::Alerts& alerts_;
    Pagamento pagamento_;
    QLabel* pnstatus;
    QTimer* timer;
};

// `cancelar_pagamento_payer`: the window, then both copies of a cancelled
// payment, without asking. The outcome goes back to the caller: true when
// the gateway cancelled the payment.
bool cancelar_pagamento_payer(QWidget* parent, ClientePayer& cliente, ComprovantesTef& comprovantes,
                              platform::Alerts& alerts, const Tfrmcancelatef::Pagamento& pagamento);

} // namespace kv::payments
