#pragma once
// What each importable table requires of a row beyond its columns' types.

#include "data/connection.h"
#include "tools/kv-admin/admin/table_import.h"

namespace kv::admin {

// `produtos`: a description, prices, rates and quantities not negative,
// percentages within 100.
ImportRules product_import_rules();

// `cliente`: a name; CPF or CNPJ, state, registration and CEP valid when
// given, stored in their usual format; rows are customers unless the file
// says otherwise.
ImportRules customer_import_rules();

// `formas`: a description and an action the payment screen knows; a
// shortcut letter no other form of the file or of the shop uses.
ImportRules payment_form_import_rules(data::Connection& shop);

} // namespace kv::admin
