#pragma once
// "Entrada de venda parcelada" (Crediário): the down payment of a plan that
// asks for one, and the plan's instalments over what it leaves of the sale.

#include "closing/screens/contexto_dados.h"
#include "closing/screens/janela_dados.h"
#include "closing/parcelas.h"

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace kv::closing {

class Tfrmentrada : public JanelaDados {
    Q_OBJECT
public:
    // Writes the down payment and the instalments as payment lines and gives
    // the charges they add to the sale; nothing when the operator cancelled
    // or the plan cannot be split.
    static std::optional<double> lancar(QWidget* parent, ContextoDados& ctx, double valorVenda, int codigoPlano);

    Tfrmentrada(ContextoDados& ctx, const PlanoParcelamento& plano, double valorVenda, QWidget* parent = nullptr);
    ~Tfrmentrada() override;

    // `gerar_parcelas_entrada`: the schedule over what the entry leaves of
    // the sale. False, with the message shown and the schedule as it was,
    // when the entry is refused or the operator gave no first due date.
    bool gerar_parcelas_entrada();

    void btdataClick();
    void btvencimentoClick();  // "F3 - Alterar o dia de vencimento das parcelas"

    std::optional<double> encargos() const { return encargos_; }

public slots:
    // "&Ok".
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QDate> primeiro_vencimento();
    QString forma_entrada() const;
    void mostrar_parcelas();

    ContextoDados& ctx_;
    PlanoParcelamento plano_;
    double valorVenda_;
    double juro_;
    std::optional<QDate> data_inicial;
    std::vector<Parcela> parcelas_;
    std::optional<double> encargos_;
    bool gerando_ = false;
    QLineEdit* edtvalorvenda;
    QLineEdit* edtentrada;
    QLineEdit* edtdata;
    QListWidget* lbformas;
    QTableWidget* dbgridparcelas;
    QLineEdit* edttotal;
    QCheckBox* cbencargos;
};

} // namespace kv::closing
