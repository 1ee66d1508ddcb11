#pragma once
// The payment lines of the operation in `venda1` of the terminal folder, and
// the instalments being split in `venda2`.

#include "closing/parcelas.h"
#include "data/connection.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kv::closing {

// A line as the payment windows write it. The closing reads the table back
// into a record of the same name of its own (fechamento_dados.h); this one
// lives in an inline namespace so that the two never meet in one program
// under one linker name.
inline namespace linha_digitada {
struct LinhaPagamento {
    QDate venc;
    double valor = 0;      // with the line's surcharge or interest
    double vlnominal = 0;  // before them
    double saldo = 0;      // the amount entered; after the change, what the shop keeps
    QString forma;
    int evento = 0;
    bool pgto = true;      // settled now; false for account instalments
    QString numero;        // voucher document
    bool imprimeadicional = false;
    bool imprimecarne = false;
};
} // namespace linha_digitada

class LinhasPagamento {
public:
    explicit LinhasPagamento(data::Connection& local) : db_(local) {}

    void inserir(const LinhaPagamento& linha);
    // Each split row as an account line of the form's action.
    void inserir_parcelas(const std::vector<Parcela>& parcelas, int evento);
    // venda2 holds the split being made, row by row.
    void grava_venda2(const std::vector<Parcela>& parcelas);

    // Sums to the cent: every line; lines on account (instalments, agreement).
    double total_pagamentos();
    double total_a_prazo();
    bool existe_evento(int evento);
    bool existe_eletronica();
    bool imprime_adicional();

    // The change comes from one line: the change form's, else the last line
    // that covers it, else the last line. Every other line keeps its value.
    void calcular_troco(double troco, const QString& formaTroco);

    // A line as the grid shows it, with its rowid.
    struct Resumo {
        qint64 linha = 0;
        int evento = 0;
        QDate venc;
        QString forma;
        double valor = 0;
        bool cobrada = false;  // carries an NSU
    };
    std::vector<Resumo> resumos();
    void altera_vencimento(qint64 linha, const QDate& venc);

    void esvaziar();

private:
    data::Connection& db_;
};

} // namespace kv::closing
