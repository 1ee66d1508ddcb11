#pragma once
// The terminal's printers and its receipt printer's model, from `path`.

#include "data/connection.h"
#include "documents/perfil_impressora.h"

#include <QString>

namespace kv::documents {

// `path`.`KV_Nome_Impressora_80mm`: the receipt printer.
QString nome_impressora_80mm(data::Connection& local);

// `path`.`NFCE_Nome_impressora_padrao`: the DANFCE's printer.
QString nome_impressora_danfce(data::Connection& local);

// The profile of `path`.`KV_Impressora_modelo`; the plain-text profile when
// the terminal names none.
PerfilImpressora perfil_do_terminal(data::Connection& local);

} // namespace kv::documents
