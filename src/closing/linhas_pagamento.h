#pragma once
// The payment lines of the operation in `venda1` of the terminal folder, and
// the instalments being split in `venda2`.

#include "closing/linhas_operacao.h"
#include "closing/parcelas.h"
#include "data/connection.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kv::closing {

// An instalment as a line of that action; account instalments are not
// settled now and print the extra copy and the booklet.
LinhaPagamento linha_da_parcela(const Parcela& parcela, int evento);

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

    // The lines as written, in table order.
    std::vector<LinhaPagamento> gravadas();
    void altera_vencimento(qint64 linha, const QDate& venc);

    void esvaziar();

private:
    data::Connection& db_;
};

} // namespace kv::closing
