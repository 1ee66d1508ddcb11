#pragma once
// The demo terminal's lookup service: the simulator scripts/demo starts on
// this machine at the usual ports, with the key and token constant a
// terminal is built with. Authorised NFC-e are sent to it too.

#include "data/connection.h"

namespace kv::admin {

void fill_demo_consultas_terminal(data::Connection& terminal);

} // namespace kv::admin
