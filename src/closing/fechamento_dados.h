#pragma once
// What a closing reads before it composes anything: the lines of the sale in
// progress, its payment lines, and the shop's and the terminal's settings.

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
    int registro = 0;  // the line's number, from 1
    QDate venc;
    double valor = 0;
    double saldo = 0;  // what the shop keeps once the change is given
    bool pgto = false;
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
};

// The `sistema` and `path` values a closing writes.
struct ConfiguracaoFechamento {
    int filial = 0;
    int ccvenda = 0;
    double mora = 0;
    double multa = 0;
    int tolerancia = 0;
    int codigo = 0;
    QString idpdv[4];
    QString KV_formatroco;
    bool reserva_nfce_ptef = false;
};

// In table order, so that item and line numbers are those the screens show.
std::vector<LinhaVenda> le_linhas_venda(data::Connection& local);
std::vector<LinhaPagamento> le_linhas_pagamento(data::Connection& local);
ConfiguracaoFechamento le_configuracao(data::Connection& local, data::Connection& shared);

} // namespace kv::closing
