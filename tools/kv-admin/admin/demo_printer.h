#pragma once
// The demo terminal's receipt printer: a typical 80-mm ESC/POS model, reached
// on loopback where scripts/demo starts the printer simulator.

#include "data/connection.h"

namespace kv::admin {

// The simulator's port; scripts/demo starts it on the same one.
inline constexpr int kDemoPrinterPort = 9100;

// The model's `iescpos` row, and `path` pointing the receipt and DANFCE
// printers and the default model at it.
void fill_demo_printer(data::Connection& terminal);

} // namespace kv::admin
