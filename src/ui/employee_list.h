#pragma once
// The employees offered by the salesperson choice, and its type-ahead search.

#include "data/connection.h"
#include "data/operators/operator_directory.h"

#include <QList>

namespace kv::app {

QList<data::Funcionario> funcionarios_por_nome(data::Connection& shared);

// Index of the first employee whose name begins with `prefixo` (letter case
// counts, as names are kept in capitals); -1 when none does.
int primeiro_com_prefixo(const QList<data::Funcionario>& funcionarios, const QString& prefixo);

} // namespace kv::app
