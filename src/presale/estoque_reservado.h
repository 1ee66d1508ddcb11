#pragma once
// Stock held out for a pre-sale's items.

#include "data/connection.h"

#include <QDate>

namespace kv::presale {

// Inside the caller's transaction: every item of pre-sale `numero` still
// holding its quantity out of stock puts it back, and no longer holds it;
// so a record loaded again, or deleted after loading, never puts stock back
// twice nor puts back what was never taken.
void devolve_estoque_reservado(data::Connection& shared, qint64 numero, const QDate& hoje);

} // namespace kv::presale
