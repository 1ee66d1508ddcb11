#pragma once
// Receivable (`cr`) and payable (`cp`) titles brought to the counter by their
// 13-digit codes.

#include "data/connection.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kv::sale {

enum class TipoTitulo { Receber, Pagar };

struct Titulo {
    int nro = 0;          // the title's key
    int cliente = 0;      // `codigo`: the customer (or supplier)
    QString nome;
    QString documento;
    QString descricao;
    QDate vencimento;
    double valor = 0;     // nominal
    double juro = 0;      // interest of the day
    double multa = 0;     // fine of the day
    double total() const { return valor + juro + multa; }
};

// Interest (percent a month over 30 days) and fine of a receivable title
// late on `hoje`; both waived while the days late are fewer than the
// tolerance.
void corrige_titulo(Titulo& titulo, double jurop, double multap, int toleranciaDias, const QDate& hoje);

// The open title whose `documento` is the code, else whose number is the
// code's ten digits after the prefix. Settled titles are not found.
std::optional<Titulo> busca_titulo(data::Connection& shared, TipoTitulo tipo, const QString& codigo,
                                   int toleranciaDias, const QDate& hoje);

} // namespace kv::sale
