#pragma once
// The service register `servicos` as the service search lists it.

#include "data/connection.h"

#include <QString>

#include <vector>

namespace kv::sale {

struct Servico {
    int codigo = 0;
    QString descricao;
    double valor = 0;
    QString grupo;
    QString subgrupo;
};

// Order keys of the service search: F7, F8, F9.
enum class OrdemServico { Codigo, Descricao, Grupo };

// Every service in the order (services are few). With words, only the
// services whose description, or group, or subgroup holds a word beginning
// with each of them, case aside; "*" is dropped and every other character,
// quotes, "%" and "_" included, stands for itself.
std::vector<Servico> lista_servicos(data::Connection& shared, OrdemServico ordem, const QString& palavras = {});

// The first of the list whose description begins with the text (case
// counts); -1 when none does.
int primeiro_servico_que_comeca(const std::vector<Servico>& servicos, const QString& texto);

} // namespace kv::sale
