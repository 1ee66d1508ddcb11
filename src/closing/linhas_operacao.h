#pragma once
// The rows of the operation in progress in the terminal folder: the sale's
// lines in `venda` and its payment lines in `venda1`, as the payment windows
// write them and as the closing reads them back.

#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace kv::closing {

// A `venda` row.
struct LinhaVenda {
    int item = 0;  // the row's number in the sale, from 1
    qint64 codigo = 0;
    QString similar;  // `numero`
    QString ref;
    QString marca;
    QString descricao;
    QString un;
    QString serie;
    QString linha;
    QString descricao_alternativa;
    double qtde = 0;
    double valor = 0;
    double descontop = 0;
    double liquidou = 0;
    double liquido = 0;
    double bruto = 0;
    double custo = 0;
    double vl_juro = 0;
    double vl_multa = 0;
    bool devolucao = false;
    bool devolucao_fornecedor = false;
    bool produto_nao_entregue = false;
    int destino = 0;
    int cupom = 0;
    int codigocli = 0;
    int osnro = 0;
    std::optional<int> codigo_atendente;
    std::optional<int> codigo_vendedor;
    int numero_do_item_para_devolucao = 0;
    int tipo = 0;
    QDate data_entrega;
    QTime hora_entrega;

    bool devolvida() const { return devolucao || devolucao_fornecedor; }
};

// A `venda1` row.
struct LinhaPagamento {
    qint64 rowid = 0;  // the row in venda1, to change it
    int registro = 0;  // the line's number, from 1
    QDate venc;
    double valor = 0;      // with the line's surcharge or interest
    double vlnominal = 0;  // before them
    double saldo = 0;      // the amount entered; after the change, what the shop keeps
    bool pgto = true;      // settled now; false for account instalments
    QString forma;
    int evento = 0;
    QString numero;  // the voucher's document on a voucher line
    QString descricao;
    bool imprimeadicional = false;
    bool imprimecarne = false;
    std::optional<int> bandeira_cartao;
    QString rede;
    QString NSU;
    QString cAut;
    QString cnpj_integradora;
    int tipo_integracao = 0;
    QString e2e;

    // Charged already through a card or PIX interface.
    bool cobrada() const { return !NSU.isEmpty(); }
};

// In table order, so that item and line numbers are those the screens show.
std::vector<LinhaVenda> le_linhas_venda(data::Connection& local);
std::vector<LinhaPagamento> le_linhas_pagamento(data::Connection& local);

} // namespace kv::closing
