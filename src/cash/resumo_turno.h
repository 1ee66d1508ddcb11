#pragma once
// What the drawer of a shift should hold, computed from its register events
// (`pdv1` rows of the shift): net per payment form, net per kind of
// movement, and the totals of money in and out. Change given (kind 20) is
// listed but counts in no total.

#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace kv::cash {

// One register event of a shift, with the name of its operator.
struct MovimentoTurno {
    QDate data;
    QTime hora;
    QString forma;
    double entrada = 0;
    double saida = 0;
    int status = 0; // a missing status reads 0, "INDEFINIDO"
    qint64 cupom = 0;
    int evento = 0;
    qint64 movimento = 0;
    QString coo;
    QString descricao;
    int operador = 0;
    QString nome_operador;
};

struct TotalForma {
    QString forma;
    double valor = 0;
};

struct TotalOperacao {
    int status = 0;
    QString descricao; // nome_tipo_movimento
    double valor = 0;
};

struct TotaisTurno {
    double entradas = 0;
    double saidas = 0;
    double saldo = 0;
    double voridu = 0; // sales, cash and on account
    double outras = 0; // every other kind
};

// The shift's events in the order they were written.
std::vector<MovimentoTurno> movimentos_do_turno(data::Connection& shared, int turno);

// Net (entrada − saida) per form and per kind, in the order each first
// occurs.
std::vector<TotalForma> resumo_por_forma(const std::vector<MovimentoTurno>& movimentos);
std::vector<TotalOperacao> resumo_por_operacao(const std::vector<MovimentoTurno>& movimentos);
TotaisTurno totais_do_turno(const std::vector<MovimentoTurno>& movimentos);

// The shift row and everything computed from its events.
struct ResumoTurno {
    bool encontrado = false; // false: no such shift, everything empty
    int numero = 0;
    int codigo = 0;          // who opened it
    QString nome;            // his name, empty when unknown
    QString terminal;
    int loja = 0;
    int caixa = 0;
    QDate dti;
    QTime hi;
    QDate dtf;
    QTime hf;
    double saldo = 0;        // as stored at closing
    std::vector<MovimentoTurno> movimentos;
    std::vector<TotalForma> formas;
    std::vector<TotalOperacao> operacoes;
    TotaisTurno totais;
};

ResumoTurno resumir_turno(data::Connection& shared, int turno);

} // namespace kv::cash
