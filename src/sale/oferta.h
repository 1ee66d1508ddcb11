#pragma once
// Price promotions of `ofertas`: a promotion runs from `dti` at `hi` to `dtf`
// at `hf`.

#include "data/connection.h"

#include <QDateTime>

#include <optional>

namespace kv::sale {

struct Oferta {
    QDate dti;
    QTime hi;
    QDate dtf;
    QTime hf;
};

// An hour that is missing opens the first day at midnight and closes the
// last one at its end.
bool oferta_vigente(const Oferta& oferta, const QDateTime& agora);

// The promotional unit price of the product now, when one of its promotions
// runs.
std::optional<double> preco_promocional(data::Connection& shared, int codigo, const QDateTime& agora);

} // namespace kv::sale
