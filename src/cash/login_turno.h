#pragma once
// The shift step of the operator's entry into the sale screen.

#include "log/kv_log.h"
#include "cash/turnos.h"
#include "platform/alerts.h"

namespace kv::cash {

// Logs "ENTRADA NO KV.", loads this terminal's open shift and then:
// - resumes it when `atendente` opened it;
// - refuses another operator ("O terminal foi aberto por " and who opened it,
//   with a log line);
// - with no shift open, asks "Caixa Fechado. Deseja realizar abertura ?!" and
//   opens one for `atendente` on yes (a log line on no).
// True when the operator may go on; false means the sale screen closes and
// the program ends. Engine errors reach the caller as data::DbError.
bool entrar_no_turno(Turnos& turnos, int atendente, platform::Alerts& alerts, const app::KvLog& log);

} // namespace kv::cash
