/*
 * Decides whether a promotion of `ofertas` runs at a given moment, and reads the unit price of the
 * earliest one that does. The query narrows rows by date only, and oferta_vigente then settles the
 * hours of the first and last days.
 */
#include "sale/oferta.h"

namespace kv::sale {

bool oferta_vigente(const Oferta& oferta, const QDateTime& agora)
{
    if (!oferta.dti.isValid() || !oferta.dtf.isValid())
        return false;
    const QDate d = agora.date();
    const QTime t = agora.time();
    // Example: a one-day promotion with hi 10:00 and hf 12:00 runs at 11:00. With both hours
    // missing, it runs from 00:00 until 23:59:59.999 of that day.
    const QTime hi = oferta.hi.isValid() ? oferta.hi : QTime(0, 0);
    const QTime hf = oferta.hf.isValid() ? oferta.hf : QTime(23, 59, 59, 999);
    if (d > oferta.dti && d < oferta.dtf)
        return true;
    if (d > oferta.dti && d == oferta.dtf)
        return t <= hf;
    if (d == oferta.dti && d < oferta.dtf)
        return t >= hi;
    if (d == oferta.dti && d == oferta.dtf)
        return hi <= t && t <= hf;
    return false;
}

std::optional<double> preco_promocional(data::Connection& shared, int codigo, const QDateTime& agora)
{
    // A product may keep past and future promotions beside the running one;
    // the earliest that runs now gives the price.
    const data::Rows ofertas = shared.query(
        QStringLiteral("select venda, dti, hi, dtf, hf from ofertas where codigo=? and dti<=? and dtf>=? "
                       "order by dti, hi"),
        {codigo, agora.date(), agora.date()});
    for (const data::Row& o : ofertas) {
        if (oferta_vigente({o.toDate("dti"), o.toTime("hi"), o.toDate("dtf"), o.toTime("hf")}, agora))
            return o.toDouble("venda");
    }
    return std::nullopt;
}

} // namespace kv::sale
