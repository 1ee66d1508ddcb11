#pragma once
// The card brand and the acquirer of an approved payment as the NFC-e
// reports them: the brand's index (`venda1`.`bandeira_cartao`) and the
// acquirer's CNPJ (`venda1`.`cnpj_integradora`).

#include "data/connection.h"

#include <QString>

namespace kv::payments {

inline constexpr int kBandeiraOutras = 9;

// "VISA" 0, "MASTERCARD" 1 ... "CABAL" 8; any other name 9.
int indice_bandeira(const QString& flag);

// The CNPJ of the `adquirentes` row named `rede` (by `descricao`, else by
// `rede_2`); empty when none is.
QString cnpj_adquirente(data::Connection& shared, const QString& rede);

} // namespace kv::payments
