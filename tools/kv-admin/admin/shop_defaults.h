#pragma once
// What every shop needs before its first sale and the catalogue gives
// defaults for: the access codes, the payment forms, the walk-in consumer,
// the `sistema` row and the fiscal settings row.

#include "data/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::admin {

struct AccessCodeDescription {
    int codigo;
    const char* descricao;
};

// Every access code the terminal checks, with the description `acesso` shows.
const QList<AccessCodeDescription>& access_codes();

// The codes a role holds: "gerente" every one, "caixa" what a cashier does
// at the counter, "vendedor" log in and finish a sale. Nothing for an
// unknown role.
std::optional<QList<int>> access_codes_of_role(const QString& role);
QStringList role_names();

// The access codes' catalogue (`acesso`).
void insert_access_codes(data::Connection& shop);

// Cash, cheque, cards, PIX, instalments, vouchers and exchanges, each with
// its action, shortcut letter and fiscal payment code.
void insert_payment_forms(data::Connection& shop);

// Customer 1: the consumer of sales without a customer.
void insert_walk_in_consumer(data::Connection& shop, const QString& cidade, const QString& uf);

// The one `sistema` row, its counters at zero, and the `confignf` row: test
// environment, series 1, the usual CFOPs of a retail sale.
void insert_new_shop_settings(data::Connection& shop);

// Everything above and the municipalities, for a shop created from nothing.
void fill_new_shop(data::Connection& shop);

} // namespace kv::admin
