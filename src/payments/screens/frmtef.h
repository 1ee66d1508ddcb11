#pragma once

#include "payments/operacao_payer.h"
#include "platform/alerts.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace kv::payments {

inline const QString kCancelandoPagamento = QStringLiteral("Cancelando o pagamento - Aguarde...");

// "Comunicação com PAYER": a payment through the card gateway client. The
// command is sent on activation and the outcome polled each second; a
// rejection may be retried with Enter. Esc while the payment is pending
// sends its cancellation and waits for the outcome, so a payment is never
// left running behind a closed screen.
class Tfrmtef : public QDialog {
    Q_OBJECT
public:
    Tfrmtef(OperacaoPayer& operacao, platform::Alerts& alerts, QWidget* parent = nullptr);

    TTEF_PAYER_Req pagamento_TEF;
    int tempo = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ativar();
    void enviar();
    void tick();
    void esc();

    OperacaoPayer& operacao_;
    platform::Alerts& alerts_;
    bool ativado_ = false;
    bool cancelando_ = false;
    QLabel* pnmensagem;
    QLabel* pnforma;
    QLabel* pnvalor;
    QLabel* lb_tempo;
    QWidget* pnok;
    QPushButton* bttentar;
    QPushButton* btcancelar;
    QTimer* timer;
};

} // namespace kv::payments
