#pragma once
// The demonstration shop's cities with their official (IBGE) codes: fiscal
// documents name the shop's and the customer's town by code.

#include "data/connection.h"

namespace kv::admin {

// Writes `cidades`: the shop's town, those of its customers and suppliers,
// and the larger towns around them, names as the demo's addresses spell them.
void insert_demo_cities(data::Connection& shop);

} // namespace kv::admin
