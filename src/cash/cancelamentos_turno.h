#pragma once
// What was cancelled during a shift: the receipts reversed afterwards (how
// many, their value, and per product the quantities they had sold) and the
// items taken off sales still in progress (`pdv2`).

#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace kv::cash {

// A row of "Receitas cancelada (Produtos)" (`tbldevolucoes`).
struct ProdutoCancelado {
    int codigo = 0;
    QString ref;
    QString descricao;
    QString un;
    QString classe; // the product's `marca`
    double qtde = 0;
};

// An item taken off a sale in progress.
struct ItemCancelado {
    QDate data;
    QTime hora;
    int codigo = 0;
    QString descricao; // empty when the product is gone from the catalogue
    double qtde = 0;
    double valor = 0;
    int operador = 0;
    QString nome_operador;
};

struct CancelamentosTurno {
    int receitas_qtde = 0;
    double receitas_valor = 0;
    std::vector<ProdutoCancelado> produtos;
    std::vector<ItemCancelado> itens;
    double itens_valor = 0; // sum of qtde × valor of the items
};

// `listar_receitas_canceladas`: per product, in the order first met, the
// quantities sold on the shift's reversed receipts; products deleted from the
// catalogue are left out.
std::vector<ProdutoCancelado> listar_receitas_canceladas(data::Connection& shared, int turno);

// The items taken off sales of the shift, in the order they were taken off.
std::vector<ItemCancelado> itens_cancelados(data::Connection& shared, int turno);

CancelamentosTurno cancelamentos_do_turno(data::Connection& shared, int turno);

// A cancelled quantity as the summary shows it: no trailing zeros ("3,5", "1").
QString quantidade_texto(double qtde);

} // namespace kv::cash
