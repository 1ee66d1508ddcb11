#pragma once
// The type-ahead search of the salesperson choice over its list of employees.

#include "data/operators/operator_directory.h"

#include <QList>

namespace kv::app {

// Index of the first employee whose name begins with `prefixo` (letter case
// counts, as names are kept in capitals); -1 when none does.
int primeiro_com_prefixo(const QList<data::Funcionario>& funcionarios, const QString& prefixo);

} // namespace kv::app
