#pragma once
// "Descontos" of the payment screen: the discount as a percentage, as money
// or as the net value, each field recomputing the others when left.

#include "closing/screens/janela_dados.h"
#include "closing/descontos.h"
#include "platform/alerts.h"

#include <optional>

class QLineEdit;

namespace kv::closing {

class Tfrmdescontos : public JanelaDados {
    Q_OBJECT
public:
    // The discount confirmed, nothing after "ESC - Voltar". A net above
    // `liquidoAtual` is a surcharge, already added to the item `linha` of
    // `venda` (the last line when 0).
    static std::optional<Descontos> editar(QWidget* parent, data::Connection& local, platform::Alerts& alerts,
                                           qint64 linha, const Descontos& atual, double liquidoAtual);

    Tfrmdescontos(data::Connection& local, platform::Alerts& alerts, qint64 linha, const Descontos& atual,
                  double liquidoAtual, QWidget* parent = nullptr);
    ~Tfrmdescontos() override;

    std::optional<Descontos> confirmado() const { return confirmado_; }

public slots:
    void accept() override;

private:
    void mostrar(const Descontos& d);

    data::Connection& local_;
    platform::Alerts& alerts_;
    qint64 linha_;
    double liquidoAtual_;
    std::optional<Descontos> confirmado_;
    QLineEdit* edtbruto;
    QLineEdit* edtpercentual;
    QLineEdit* edtvalor;
    QLineEdit* edtliquido;
};

} // namespace kv::closing
