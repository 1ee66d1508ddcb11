#pragma once
// "Turnos fechados": the closed shifts of the shop, filtered by period,
// operator, terminal, store and register, and the summary of the one chosen.

#include "cash/screens/impressao_resumo.h"
#include "cash/turno_fechado.h"
#include "data/connection.h"
#include "platform/alerts.h"
#include "platform/clock.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace kv::cash {

class TotaisResumo;

class Tfrmturnos : public QDialog {
    Q_OBJECT
public:
    Tfrmturnos(data::Connection& shared, const platform::Clock& clock, platform::Alerts& alerts,
               ImpressaoResumo impressao, QWidget* parent = nullptr);

    // "&Aplicar": empty or invalid dates become the current month's bounds.
    void btaplicarClick();
    // Tab 2 for the selected shift; false with none selected.
    bool resumir();
    // "F5 - &Imprimir resumo": the selected shift's summary, in the kind
    // the operator chooses.
    void btimprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Every step the operator starts runs under the screens' error guard.
    bool protegido(const std::function<void()>& passo);
    bool tecla(QObject* watched, QEvent* event);
    QWidget* criar_aba_turnos();
    QWidget* criar_aba_resumo();
    bool buscar_operador();
    const TurnoFechado* selecionado();
    void mostrar_turnos();

    data::Connection& db_;
    const platform::Clock& clock_;
    platform::Alerts& alerts_;
    ImpressaoResumo impressao_;
    std::vector<TurnoFechado> turnos_;
    QTabWidget* abas_;
    QTableWidget* gridturnos;
    QLineEdit* edtdtinicial;
    QLineEdit* edtdtfinal;
    QLineEdit* edtoperador;
    QLabel* lbnomeoperador;
    QLineEdit* edtterminal;
    QLineEdit* edtloja;
    QLineEdit* edtcaixa;
    QList<QLineEdit*> filtros_;
    TotaisResumo* totais_;
    QTableWidget* gridformas;
    QTableWidget* gridoperacoes;
    QTableWidget* gridmovimentos;
    QCheckBox* chkdetalhes;
};

} // namespace kv::cash
