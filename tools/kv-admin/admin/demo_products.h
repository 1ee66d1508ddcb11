#pragma once
// The demonstration shop's own goods: a grocery with a hardware corner in
// Rio Grande do Sul.

#include <QString>

#include <vector>

namespace kv::admin {

struct DemoProduct {
    QString ref;
    QString descricao;
    QString marca;
    QString un;
    QString ncm;
    QString linha;
    QString barra;       // a valid EAN-13; empty for goods weighed at the counter
    double venda = 0;
    double custo = 0;
    double qtde = 0;
    int codigo_balanca = 0;  // above 0: sold by weight, read from scale labels
};

// A few hundred products, always the same.
std::vector<DemoProduct> demo_products();

} // namespace kv::admin
