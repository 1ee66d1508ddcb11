#pragma once
// "Endereço de entrega": the delivery address of a closed sale.

#include "closing/screens/janela_dados.h"
#include "data/connection.h"
#include "platform/alerts.h"

class QLineEdit;

namespace kv::closing {

class Tfrmendentrega : public JanelaDados {
    Q_OBJECT
public:
    // True when the address was saved.
    static bool editar(QWidget* parent, data::Connection& shared, platform::Alerts& alerts, int numero);

    Tfrmendentrega(data::Connection& shared, platform::Alerts& alerts, int numero, QWidget* parent = nullptr);

public slots:
    // "Salvar".
    void accept() override;

private:
    data::Connection& shared_;
    platform::Alerts& alerts_;
    int numero_;
    QLineEdit* edtenderecoentrega;
    QLineEdit* edtbairroentrega;
    QLineEdit* edtcidadeentrega;
    QLineEdit* edtobsentrega;
};

} // namespace kv::closing
