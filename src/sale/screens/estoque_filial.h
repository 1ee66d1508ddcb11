#pragma once
// The product's stock in each branch (`prod2`), under the tab "Estoques".

#include "data/connection.h"

#include <QString>

#include <vector>

namespace kv::sale {

struct EstoqueFilial {
    int filial = 0;
    QString nome;  // the branch's name in `integra`
    double qtde = 0;
};

std::vector<EstoqueFilial> estoque_filiais(data::Connection& shared, int codigo);

} // namespace kv::sale
