#pragma once

// PIX as the terminal charges and refunds it: the settings of `path`, the
// provider's API, the sale's customer as debtor and the PIX screen.

#include "data/connection.h"
#include "payments/pagamento_pix.h"
#include "payments/screens/pix/frmpix.h"
#include "platform/alerts.h"
#include "platform/clock.h"

class QWidget;

namespace kv::payments {

class PagamentoPixTerminal final : public PagamentoPix {
public:
    // local: the terminal's settings (`path`); dados: the shop's (`cliente`,
    // `pix`). imprimir prints the QR code when `pix_QRCode` is 2.
    PagamentoPixTerminal(data::Connection& local, data::Connection& dados, platform::Alerts& alertas,
                         const platform::Clock& relogio, ImprimirRelatorioPix imprimir, QWidget* janela = nullptr);

    void SA_Efetuar_Pagamento_PIX(TPIX_Req& req) override;
    // Refund of the received PIX `e2e` of the payment row's amount (as
    // stored); true when the provider returned it.
    bool SA_Cancelar_pix(const QString& e2e, const QString& valor);

private:
    // The settings, or none with the reason shown.
    std::optional<ConfiguracaoPix> configuracao();

    data::Connection& local_;
    data::Connection& dados_;
    platform::Alerts& alertas_;
    const platform::Clock& relogio_;
    ImprimirRelatorioPix imprimir_;
    QWidget* janela_;
};

} // namespace kv::payments
