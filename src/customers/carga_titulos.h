#pragma once
// "F3 - Carregar marcados": the marked open titles go into the sale in
// progress as items of `tipo` 1, each settling its title when that sale is
// closed, with the charges of the day.

#include "customers/titulo_receber.h"

namespace kv::customers {

// Who the loaded items are credited to: the sale's attendant and salesperson.
struct PessoasDaCarga {
    int atendente = 0;
    QString nome_atendente;
    int vendedor = 0;
    QString nome_vendedor;
};

// Appends one `venda` row per title not settled; how many were appended.
int carregar_titulos_na_venda(data::Connection& local, const std::vector<TituloReceber>& titulos,
                              const PessoasDaCarga& pessoas);

} // namespace kv::customers
