#pragma once
// "Formas de Pagamento": the payment forms to pick one from. A letter picks
// the form whose shortcut it is at once.

#include "closing/screens/formas_pagamento.h"
#include "ui/keyboard_dialog.h"
#include "platform/alerts.h"

class QTableWidget;

namespace kv::closing {

class Tfrmformas : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The chosen form's description; empty after "ESC - Cancelar".
    static QString escolher(QWidget* parent, data::Connection& shared, platform::Alerts& alerts,
                            const QList<int>& eventos = {});

    Tfrmformas(std::vector<FormaPagamento> formas, platform::Alerts& alerts, QWidget* parent = nullptr);
    QString escolhida() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<FormaPagamento> formas_;
    platform::Alerts& alerts_;
    QTableWidget* dbgridformas;
};

} // namespace kv::closing
