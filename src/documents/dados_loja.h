#pragma once
// The shop as its documents name it, from `sistema`.

#include "data/connection.h"

#include <QString>

namespace kv::documents {

struct DadosLoja {
    QString fantasia;
    QString razao;
    QString endereco_completo; // street, number and complement in one line
    QString bairro;
    QString cidade;
    QString uf;
    QString telefone;
    QString email;
    QString cnpj;
    QString ie;
};

// Empty texts when the shop has no `sistema` row yet.
DadosLoja ler_dados_loja(data::Connection& shared);

} // namespace kv::documents
