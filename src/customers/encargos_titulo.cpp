/*
 * Works out the day's interest, fine and corrected total of a title from its rates, due date and
 * the shop's tolerance.
 */
#include "customers/encargos_titulo.h"

#include "core/rounding.h"

namespace kv::customers {

EncargosTitulo encargos_do_dia(double valor, double jurop, double multap, const QDate& vencimento,
                               const QDate& hoje, int tolerancia)
{
    EncargosTitulo e;
    e.vl_total = core::round_nbr5891(valor, 2);
    // A title not yet due owes nothing more, whatever the tolerance.
    if (!vencimento.isValid() || hoje < vencimento)
        return e;
    e.dias_atraso = int(vencimento.daysTo(hoje));
    // Within the tolerance the days late are still reported, but the total stays the value.
    if (e.dias_atraso < tolerancia)
        return e;
    // For example, 100.00 at 3% a month and 10 days late gives 3/100 × 100/30 × 10 = 1.00 of
    // interest; a 2% fine is 2.00.
    e.vl_juro = core::round_nbr5891(jurop / 100.0 * valor / 30.0 * e.dias_atraso, 2);
    e.vl_multa = core::round_nbr5891(multap / 100.0 * valor, 2);
    // The total is summed in cents from the rounded parts: 100.00 + 1.00 + 2.00 makes 10300 cents,
    // 103.00.
    e.vl_total = double(core::to_cents(valor) + core::to_cents(e.vl_juro) + core::to_cents(e.vl_multa)) / 100.0;
    return e;
}

} // namespace kv::customers
