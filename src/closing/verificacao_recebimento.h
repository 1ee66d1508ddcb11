#pragma once
// The checks a receipt or advance (kinds 1 to 3 and 5 to 9) passes before
// any number is taken: what it pays exists, is still owed, and the amount
// fits it.

#include "closing/valores_pagamento.h"
#include "data/connection.h"

#include <QDate>
#include <QString>

namespace kv::closing {

inline const QString kTituloNaoEncontrado = QStringLiteral("O título não foi encontrado !");
// %1: the corrected value.
inline const QString kAbatimentoAlemDoTitulo =
    QStringLiteral("O abatimento passa do valor corrigido do título (R$ %1) !");
inline const QString kSemClienteTitulos = QStringLiteral("Operação não aplicável sem selecionar o cliente !");
// %1: the customer's open balance.
inline const QString kAlemDoEmAberto =
    QStringLiteral("O valor passa do total em aberto do cliente (R$ %1): o excesso não teria onde ser lançado !");
inline const QString kSemOrdemServico = QStringLiteral("Ordem de serviço não informada !");

// True for the kinds that record no sale.
bool e_recebimento(int tipoOperacao);

// Empty when the operation may close; otherwise what the operator reads.
// The amount paid is `edtvltotal`.
QString recusa_recebimento(data::Connection& shared, const ValoresPagamento& valores, const QDate& hoje);

} // namespace kv::closing
