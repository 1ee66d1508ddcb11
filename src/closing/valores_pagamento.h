#pragma once
// What the payment screen hands to the closing transaction.

#include "sale/argumentos_pagamento.h"

#include <QString>

namespace kv::closing {

// The payment screen's fields that the closing reads.
struct ValoresPagamento {
    int tipo_operacao = sale::tipo_operacao::Venda;
    qint64 identificador = 0;
    bool junta_descontos = false;
    double edtvldesconto_prod = 0;
    double edtvlarredondamento = 0;
    double edtdesconto = 0;  // percentage
    double edtvljuros = 0;
    double edtvltotal = 0;
    double edtpagamento = 0;
    double edttroco = 0;
    double edtvlvale = 0;
    bool trocoComoVale = false;  // "F8 - Processar troco como vale"
    QString edtchave;
    int edtcodigocliente = 0;
    int edtvendedor = 0;
    // What a receipt or advance (kinds 1 to 3 and 5 to 9) pays.
    sale::AlvoOperacao alvo;
};

} // namespace kv::closing
