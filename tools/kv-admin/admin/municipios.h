#pragma once
// The official table of municipalities (IBGE code, name, state) shipped with
// the programs, loaded into a shop's `cidades`: the registry's city search
// and every fiscal document's town code read it.

#include "data/connection.h"

#include <QString>

namespace kv::admin {

// <prefix>/share/voridu/cidades/municipios_ibge.csv beside <prefix>/bin; the
// build tree lays it out the same way.
QString installed_municipios_file();

// Replaces the rows of `cidades` with the file's ("codigo,municipio,uf" and
// one line per town); names are kept with their accents, upper-cased as the
// registry writes its addresses. Returns the number of towns. A missing or
// malformed file throws AdminError and writes nothing.
int load_municipios(data::Connection& shop, const QString& file = installed_municipios_file());

} // namespace kv::admin
