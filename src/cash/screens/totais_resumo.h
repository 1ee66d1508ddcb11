#pragma once
// "Turno Nr.", "Aberto em" and the five totals of a shift summary, as both
// summary screens show them.

#include "cash/resumo_turno.h"

class QFormLayout;
class QLabel;
class QWidget;

namespace kv::cash {

class TotaisResumo {
public:
    // The labels are children of `parent`; place layout() in it.
    explicit TotaisResumo(QWidget* parent);

    QFormLayout* layout() const { return layout_; }
    // Empty shift fields and zero totals when `resumo` found no shift.
    void mostrar(const ResumoTurno& resumo);

private:
    QFormLayout* layout_;
    QLabel* lbturno;
    QLabel* lbaberto;
    QLabel* lbentradas;
    QLabel* lbsaidas;
    QLabel* lbsaldo;
    QLabel* lbvoridu;
    QLabel* lboutras;
};

} // namespace kv::cash
