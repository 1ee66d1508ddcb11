#pragma once
// The municipalities (`cidades`) as the registry reads them: the city typed
// in an address, and the list of the city search.

#include "data/connection.h"

#include <QString>

#include <vector>

namespace kv::customers {

struct Cidade {
    QString id;  // the IBGE code
    QString cidade;
    QString uf;
};

// The cities whose name is the text typed, regardless of case and accents
// ("sao leopoldo" is "SÃO LEOPOLDO"), by state.
std::vector<Cidade> cidades_com_nome(data::Connection& shared, const QString& nome);

// The city search's list, by name and state: every city for a blank text,
// otherwise those whose name contains it (case and accents aside; the text
// stands for itself, wildcards included). `somente_nome` keeps the list to
// the cities of exactly that name, as `cidades_com_nome`.
std::vector<Cidade> lista_cidades(data::Connection& shared, const QString& texto, const QString& somente_nome = {});

// The first city of the list whose name begins with the text, case and
// accents aside; -1 when none does.
int primeira_comecando_com(const std::vector<Cidade>& cidades, const QString& texto);

} // namespace kv::customers
