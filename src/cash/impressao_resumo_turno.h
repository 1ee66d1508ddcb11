#pragma once
// The 80-column shift summary, as lines for the receipt printer.

#include "cash/cancelamentos_turno.h"
#include "cash/resumo_turno.h"
#include "documents/resumo_turno_grafico.h"

#include <QDateTime>
#include <QStringList>

namespace kv::cash {

// A closed shift's. With `detalhes` the per-kind section and the sales/other
// split follow the per-form totals.
QStringList resumo40_turno_fechado(const ResumoTurno& resumo, bool detalhes, const QDateTime& momento);

// The current shift's, printed at the counter `terminal`: as the closed
// shift's plus the terminal's name and, with `detalhes`, the cancelled
// receipts and items.
QStringList resumo40_turno(const ResumoTurno& resumo, const CancelamentosTurno& cancelamentos,
                           const QString& terminal, bool detalhes, const QDateTime& momento);

// The report form's values: the shift, its per-form totals and `valorTotal`
// in the summary band, printed on `hoje`.
documents::ResumoTurnoImpresso resumo_impresso(const ResumoTurno& resumo, double valorTotal, const QDate& hoje);

} // namespace kv::cash
