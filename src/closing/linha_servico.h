#pragma once
// A service sold over the counter: one line of `tipo` 9 in the sale in
// progress, quantity 1 at the value typed.

#include "data/connection.h"
#include "data/operators/operator_directory.h"

#include <QString>

namespace kv::closing {

struct LinhaServico {
    int codigo = 0;
    QString descricao;
    double valor = 0;
    data::Funcionario atendente;  // the sale's attendant
    data::Funcionario executor;   // who does the service; code 0 for none
};

// Appends the line to `venda`; the caller re-sums the sale.
void acrescentar_servico(data::Connection& local, const LinhaServico& linha);

} // namespace kv::closing
