#pragma once
// The shop's back-office cash book (`caixa`) as the terminal writes it, and
// the account numbers of `sistema` that go with its rows.

#include "data/connection.h"
#include "platform/host_identity.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace kv::cash {

// Account and cost-centre numbers; empty when `sistema` leaves them null.
struct ContasSistema {
    std::optional<int> contacaixa;
    std::optional<int> contasangria;
    std::optional<int> ccvenda;
    std::optional<int> cccaixa;
    std::optional<int> ccdespesas;
};

ContasSistema le_contas_sistema(data::Connection& shared);

// One row of `caixa`. The terminal and its address are added on writing;
// columns left empty are not written.
struct LancamentoCaixa {
    QDate data;
    QTime hora;
    QString descricao;
    std::optional<QString> documento;
    QString forma;
    double entrada = 0;
    double saida = 0;
    qint64 movimento = 0; // also movimentocaixa
    QString status;
    QString origem;
    QString id;
    int caixa = 0;
    int operador = 0;
    std::optional<int> cc;
    std::optional<qint64> cupom;
    std::optional<qint64> nro;
};

// Texts are cut to their column widths; amounts are stored by the 5-decimal
// rule. Runs inside whatever transaction the caller holds.
void lancar_caixa(data::Connection& shared, const platform::HostIdentity& host, const LancamentoCaixa& lancamento);

} // namespace kv::cash
