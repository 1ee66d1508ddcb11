#pragma once
// The windows of the payment screen that belong to it or to the shared
// windows: the date window and "Taxa de encargos". The program completes
// them with the sale-data, discount, voucher, lookup and down-payment windows.

#include "closing/pagamento_janelas.h"
#include "platform/alerts.h"
#include "platform/clock.h"

class QWidget;

namespace kv::closing {

class JanelasComuns : public JanelasDoPagamento {
public:
    JanelasComuns(const platform::Clock& clock, platform::Alerts& alerts, QWidget* parent = nullptr)
        : clock_(clock), alerts_(alerts), parent_(parent)
    {
    }

    std::optional<QDate> escolher_data(const QString& titulo, const QDate& proposta) override;
    double taxa_encargos(double valor, double taxa) override;

private:
    const platform::Clock& clock_;
    platform::Alerts& alerts_;
    QWidget* parent_;
};

} // namespace kv::closing
