#pragma once
// "Suprimento": supplies, withdrawals and expenses of the open shift, typed
// from the keyboard.

#include "cash/movimentos_caixa.h"
#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace kv::cash {

class Tfrmsuprimento : public QDialog {
    Q_OBJECT
public:
    // The payment-form search that Enter opens on an empty Forma: the chosen
    // form's description, empty when the operator went back.
    using BuscaForma = std::function<QString(QWidget* parent)>;

    Tfrmsuprimento(MovimentosCaixa& movimentos, data::Connection& shared, const data::OperatorSession& sessao,
                   platform::Alerts& alerts, int turno, const QString& formaTroco, BuscaForma buscaForma,
                   QWidget* parent = nullptr);

    // Each closes the screen once its movement is written.
    void btokClick();
    void btsangriaClick();
    void btdespesaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ativar(int turno, const QString& formaTroco);
    Lancamento lancamento() const;
    void executar(bool (MovimentosCaixa::*comando)(const Lancamento&));
    bool forma_por_atalho(const QString& letra);
    void buscar_forma();
    void mostrar_valor();

    MovimentosCaixa& movimentos_;
    data::Connection& db_;
    const data::OperatorSession& sessao_;
    platform::Alerts& alerts_;
    BuscaForma buscaForma_;
    QLineEdit* edtvalor;
    QLineEdit* edtforma;
    QLineEdit* edtdescricao;
    QLineEdit* edtdocumento;
    QLineEdit* edtoperador;
    QLineEdit* edtautorizado;
    QList<QLineEdit*> ordem_;
};

} // namespace kv::cash
