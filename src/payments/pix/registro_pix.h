#pragma once

// The `pix` row of a received PIX (operacao 3) and the debtor a charge names.

#include "data/connection.h"
#include "payments/pix/api_pix.h"
#include "platform/clock.h"

#include <optional>

namespace kv::payments {

// Written in a transaction with bound values: the txid and the end-to-end id
// come from the provider. `horario` is the PSP's ISO time of the payment;
// the clock's now when it does not parse.
void gravar_pix_recebido(data::Connection& dados, const platform::Clock& relogio, const QString& horario,
                         const QString& txid, double valor, const QString& e2e);

// The customer of the sale as the charge's debtor: none for codes 0 and 1,
// for a customer not found or without a document (an empty document is no
// CPF); a document of up to 11 digits is a CPF, a longer one a CNPJ.
std::optional<DevedorPix> devedor_da_venda(data::Connection& dados, int codCliente);

} // namespace kv::payments
