#pragma once
// The card gateway client's JSON messages: the login, the payment and
// cancellation commands (members in the order the client expects), and the
// outcome object.

#include "payments/tef_payer.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv::payments {

// The code tables of the payment forms' `TEF_PAYER_` columns; empty for a
// code outside the table (the member is then left out).
QString payment_method(int codigo);
QString payment_type(int codigo);
QString payment_method_sub_type(int codigo);

// The amount as a JSON number, rounded to cents: 10 → "10", 12.5 → "12.5".
QString numero_json(double valor);

QByteArray mensagem_login(const QString& email, const QString& senha);
QByteArray comando_pagamento(const TTEF_PAYER_Req& req);
QByteArray comando_cancelamento(const QString& idPayer, const QString& authorizerId);

// The outcome object; a missing member reads empty, a null one "null", a
// number (`value`) as its JSON text. Nothing when the text is no object.
std::optional<TTEF_PAYER_Resp> ler_resposta_payer(const QByteArray& json);

} // namespace kv::payments
