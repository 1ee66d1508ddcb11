#pragma once
// "Relação por ID": the open rows of a customer's agreement account in a
// period, summed by identifier.

#include "data/connection.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kv::closing {

struct TotalPorId {
    int codigo = 0;
    QString idconvenio;
    double debito = 0;
    double credito = 0;
    double total = 0;  // what is still owed: debits minus credits
};

std::vector<TotalPorId> relacao_por_id(data::Connection& shared, int cliente, const QDate& inicio, const QDate& fim);

} // namespace kv::closing
