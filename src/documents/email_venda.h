#pragma once
// "X - Enviar email da venda": the message that carries a recorded sale's
// standard receipt to the customer.

#include "data/connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::documents {

struct EmailVenda {
    QString assunto;    // "Venda " + the shop's trade name
    QStringList corpo;  // number, date and time, and the customer's name
    int cliente = 0;    // whose registered address is proposed
};

// Nothing when the sale is not recorded. The walk-in consumer (code 1) is
// not named.
std::optional<EmailVenda> email_da_venda(data::Connection& shared, qint64 numero);

} // namespace kv::documents
