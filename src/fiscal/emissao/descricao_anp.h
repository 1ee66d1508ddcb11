#pragma once

#include "data/connection.h"

#include <QString>

namespace kv::fiscal {

// descANP of a fuel: the `anp` table's description of the product's ANP
// code, "GENERICO" when the table does not know the code.
QString descricao_anp(data::Connection& loja, const QString& codigo_anp);

}  // namespace kv::fiscal
