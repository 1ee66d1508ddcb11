#pragma once
// The 80-column summary of a closed shift, as lines for the receipt printer.

#include "cash/resumo_turno.h"

#include <QDateTime>
#include <QStringList>

namespace kv::cash {

// With `detalhes` the per-kind section and the sales/other split follow the
// per-form totals.
QStringList resumo40_turno_fechado(const ResumoTurno& resumo, bool detalhes, const QDateTime& momento);

} // namespace kv::cash
