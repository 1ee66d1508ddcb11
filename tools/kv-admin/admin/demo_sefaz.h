#pragma once
// The demo terminal's tax authority: the simulator on loopback, which
// scripts/demo starts beside the terminal, in homologation, trusting the
// demo's own test authority.

#include "data/connection.h"

#include <QString>

namespace kv::admin {

// The simulator's port; scripts/demo starts it on the same one.
inline constexpr int kDemoSefazPort = 8443;

// confnf.xml of the terminal folder pointing the web services at the
// simulator and trusting `caFile`; `path` set to issue the NFC-e at every
// closing and print it on the demo printer in ESC/POS.
void fill_demo_sefaz(const QString& terminalDir, const QString& caFile, data::Connection& terminal);

} // namespace kv::admin
