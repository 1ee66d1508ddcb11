#pragma once
// The late charges of a receivable on a given day: days late, interest
// (simple, a 30-day month) and fine, each rounded to cents, and the corrected
// value the customer owes that day.

#include <QDate>

namespace kv::customers {

struct EncargosTitulo {
    int dias_atraso = 0;
    double vl_juro = 0;
    double vl_multa = 0;
    double vl_total = 0;  // valor + vl_juro + vl_multa
};

// `jurop` percent a month, `multap` percent once. Nothing is charged before
// the due date, nor while the days late are fewer than the shop's
// `tolerancia`; with a tolerance of 0 the charges start on the due date.
EncargosTitulo encargos_do_dia(double valor, double jurop, double multap, const QDate& vencimento,
                               const QDate& hoje, int tolerancia);

} // namespace kv::customers
