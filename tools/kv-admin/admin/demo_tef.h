#pragma once
// The demo shop's card payments: its card forms charged through the TEF
// interface, which the demo plays with the card-client simulator
// (scripts/demo starts the terminal with it), and the acquirers the
// simulator answers with, so the NFC-e names them.

#include "data/connection.h"

namespace kv::admin {

void fill_demo_tef_shop(data::Connection& shop);
void fill_demo_tef_terminal(data::Connection& terminal);

} // namespace kv::admin
