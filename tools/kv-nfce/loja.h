#pragma once

#include "fiscal/sefaz/configuracao_nfce.h"

#include <QString>

#include <optional>
#include <vector>

namespace kv::nfce {

struct ProdutoLoja {
    QString codigo, ref, descricao, un, barra, ncm;
    double venda = 0;
};

// What the support command reads from a terminal folder and the shop's data.
struct Loja {
    QString pasta_terminal;
    fiscal::ValoresConfignf confignf;
    fiscal::ValoresPath path;
    fiscal::ValoresSistema sistema;
    QString cnpj, ie, razao, fantasia, endereco, nro, complemento, bairro, cidade, cep, telefone;
    QString cMun;  // from `cidades`, empty when the table does not know the city
    int crt = 0;                        // confignf.crt: 0 Simples Nacional, 1 over its limit, 2 normal regime
    std::optional<fiscal::InfRespTec> infRespTec;  // from confnf.xml
    std::vector<ProdutoLoja> produtos;  // a few products with a price
};

// dir: a terminal folder, or a folder holding one in "terminal" (as the demo
// makes it). Throws std::runtime_error with a message for the operator.
Loja ler_loja(const QString& dir);

}  // namespace kv::nfce
