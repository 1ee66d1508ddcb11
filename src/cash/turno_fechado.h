#pragma once
// The list of closed shifts a supervisor looks back at.

#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace kv::cash {

struct FiltroTurnos {
    QDate inicio{}; // opened on or after
    QDate fim{};    // closed on or before
    std::optional<int> operador{};
    QString terminal{}; // the terminal's name begins with it
    std::optional<int> loja{};
    std::optional<int> caixa{};
};

// The current month, for filters whose dates are empty or not dates.
QDate primeiro_dia_do_mes(const QDate& hoje);
QDate ultimo_dia_do_mes(const QDate& hoje);

struct TurnoFechado {
    int numero = 0;
    QDate dti;
    QTime hi;
    QDate dtf;
    QTime hf;
    double saldo = 0;
    int codigo = 0;
    QString nome;
    std::optional<int> loja;
    std::optional<int> caixa;
    QString serie;
    QString terminal;
    double entrada = 0;
    double saida = 0;
    QString cooi;
    QString coof;
};

// Shifts with a closing date only, in the order of their numbers. Every
// filter value is bound.
std::vector<TurnoFechado> listar_turnos_fechados(data::Connection& shared, const FiltroTurnos& filtro);

} // namespace kv::cash
