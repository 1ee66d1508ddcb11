#pragma once
// The customer of the sale: finding one by what the operator typed in the
// product code field, and making the chosen one the sale's customer.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "sale/estado_venda.h"

#include <QString>

#include <optional>

namespace kv::customers {

// The customer whose code, card, document, registration or telephone the
// text is, tried in this order (every match exact, every value bound):
//  - 13 characters with a valid EAN-13 check digit: the card (`id`);
//  - a number of at most 9 digits: the code;
//  - 11 digits: `cnpj` as typed, then formatted as a CPF;
//  - 14 digits: `cnpj` formatted as a CNPJ, then as typed;
//  - `ie`, then `fone`, as typed.
// A step that finds nobody hands over to the next. Nothing for blank text.
std::optional<int> cliente_por_texto(data::Connection& shared, const QString& texto);

// Makes customer `codigo` the sale's customer: the NFC-e recipient (its
// e-mail the one for fiscal documents, else the general one),
// `Venda_Codigo_Cliente` and the name shown; the representative, when the
// customer has one on the employee list, becomes the salesperson; the
// customer's service becomes the sale's service charge when it is to be
// charged, otherwise the charge is cleared; `terminal_cliente_finalizar` is
// the customer and `valorVencimentos` the total of its open receivables.
// Code 0 (or below) forgets the customer: the sale closes for `consumidor`
// and shows no receivables. False, with nothing changed, when no customer
// has that code.
bool escolhe_cliente(data::Connection& shared, int codigo, sale::EstadoVenda& estado,
                     data::OperatorSession& sessao, int consumidor);

// Sum of `valor` of the customer's receivables neither settled nor annulled.
double vencimentos_em_aberto(data::Connection& shared, int codigo);

} // namespace kv::customers
