#pragma once
// The manager's view of `nfce`: the rows of a period and situation, their
// products' total and the payments by means.

#include "data/connection.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace kv::fiscal {

enum class SituacaoFiltro { Canceladas, Enviadas, NaoEnviadas, Todas };
enum class OrdemNfce { SeqNatural, Numero, DtEmissao };

struct FiltroNfce {
    QDate inicio;
    QDate fim;
    SituacaoFiltro situacao = SituacaoFiltro::Todas;
    QString nome;   // part of the recipient's name; empty: any
    OrdemNfce ordem = OrdemNfce::DtEmissao;
};

struct FormaNfce {
    QString forma;
    double valor = 0;
};

struct VistaNfce {
    data::Rows linhas;            // every column of `nfce`, in the filter's order
    double totalProdutos = 0;     // sum of `total_vl_prod`
    std::vector<FormaNfce> formas;
};

// The first and the last day of the month of `dia`: the manager's default period.
std::pair<QDate, QDate> mes_de(const QDate& dia);

VistaNfce consultar_vista_nfce(data::Connection& loja, const FiltroNfce& filtro);

}  // namespace kv::fiscal
