#pragma once
// "Taxa de encargos": confirms the surcharge rate of a card line.

#include "closing/taxa_encargos.h"
#include "platform/alerts.h"

#include <QDialog>

class QLineEdit;

namespace kv::closing {

class Tfrmtaxa : public QDialog {
    Q_OBJECT
public:
    Tfrmtaxa(double valor, double taxa, platform::Alerts& alerts, QWidget* parent = nullptr);

    // The rate confirmed, or the one passed in when the operator went back.
    double taxa() const;
    void btconfirmarClick();

    static double perguntar(double valor, double taxa, platform::Alerts& alerts, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar();

    TaxaEncargos calculo_;
    platform::Alerts& alerts_;
    bool confirmada_ = false;
    QLineEdit* edtvalor;
    QLineEdit* edttaxa;
    QLineEdit* edtencargos;
    QLineEdit* edttotal;
};

} // namespace kv::closing
