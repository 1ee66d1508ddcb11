#pragma once
// A receivable (`cr` row) as the receipts read it, with its charges of the
// day, and the customer's open balance.

#include "customers/encargos_titulo.h"
#include "data/connection.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kv::customers {

struct TituloReceber {
    qint64 nro = 0;
    int codigo = 0;
    QString nome;
    QDate data;
    QString descricao;
    QString documento;
    QDate vencimento;
    double valor = 0;
    bool baixado = false;
    QDate dtbaixa;
    double vlpgto = 0;
    double vl_abatimento = 0;
    double juro = 0;
    double multa = 0;
    double jurop = 0;
    double multap = 0;
    int tolerancia = 0;
    qint64 movimento = 0;
    qint64 movimentocaixa = 0;
    QDate dtatualizacao;
    int tipo = 0;
    int cc = 0;
    int id = 0;
    qint64 cupom = 0;
    int conta = 0;
    QString forma_pgto;
    int codigo_func_responsavel = 0;
    EncargosTitulo encargos;  // of the day the title was read

    double total() const { return valor + juro + multa; }  // with the charges stored at settlement
};

// The columns TituloReceber reads, for a select on `cr`.
extern const char* const kColunasTitulo;

// `sistema`.`tolerancia`: the days late before charges apply.
int tolerancia_da_loja(data::Connection& shared);

TituloReceber titulo_da_linha(const data::Row& row, const QDate& hoje, int tolerancia);

// Title `nro` of any state; nothing when there is none.
std::optional<TituloReceber> ler_titulo(data::Connection& shared, qint64 nro, const QDate& hoje);

// The customer's titles neither settled nor cancelled, earliest due first.
std::vector<TituloReceber> titulos_em_aberto(data::Connection& shared, int codigo, const QDate& hoje);

// Σ of the corrected values of those titles.
double saldo_em_aberto(data::Connection& shared, int codigo, const QDate& hoje);

} // namespace kv::customers
