#pragma once
// The `tef` row of an approved card payment: the shop's own record of what
// the acquirer approved, kept apart from the sale.

#include "data/connection.h"

#include <QDateTime>
#include <QString>

namespace kv::payments {

// `tef`.`operacao` by the interface that approved the payment.
inline constexpr int kOperacaoPaygo = 2;
inline constexpr int kOperacaoPayer = 8;

struct RegistroTef {
    QDateTime dh;  // invalid: now
    QString nsu;
    double valor = 0;
    QString rede;
    QString tipo_pagamento;
    QString bandeira;
    QString autorizacao;
    QString documento;
    int operacao = kOperacaoPaygo;
};

// The peer's texts are bound, never pasted into the statement.
void gravar_tef(data::Connection& shared, const RegistroTef& registro, const QDateTime& agora);

// The transaction time as the interface writes it ("dd/MM/yyyy hh:mm:ss");
// invalid when it does not read.
QDateTime hora_transacao(const QString& texto);

// An approved response of either card interface, which name their fields
// alike; `nsu` and `valor` are where they differ.
template <typename Resposta>
RegistroTef registro_aprovado(const Resposta& r, const QString& nsu, double valor, int operacao)
{
    RegistroTef registro;
    registro.dh = hora_transacao(r.transactionDateTime);
    registro.nsu = nsu;
    registro.valor = valor;
    registro.rede = r.acquirer;
    registro.tipo_pagamento = r.paymentType;
    registro.bandeira = r.flag;
    registro.autorizacao = r.authorizerId;
    registro.documento = r.documentNumber;
    registro.operacao = operacao;
    return registro;
}

} // namespace kv::payments
