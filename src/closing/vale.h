#pragma once
// Paying with a shop voucher: the open vouchers (`cp` rows of `tipo` 3) found
// by their 13-digit code, and the payment line each one becomes.

#include "closing/linhas_pagamento.h"
#include "data/connection.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kv::closing {

inline const QString kValeNaoEncontrado = QStringLiteral("Documento não encontrado !!");
inline const QString kValeJaUsado = QStringLiteral("Este vale já foi lançado nesta venda !!");
inline const QString kFaltaDadosVale = QStringLiteral("Falta dados para realizar a operação !!");

struct Vale {
    QString documento;
    int codigo = 0;  // the holder
    QString nome;
    bool titularCadastrado = false;  // the holder is a customer, who becomes the sale's
    QDate data;
    double valor = 0;
};

// The voucher with that code that is neither settled nor paid off.
std::optional<Vale> buscar_vale(data::Connection& shared, const QString& documento);

// Whether a payment line of the sale already carries the voucher: settled
// only at the closing, the same voucher would otherwise pay twice.
bool vale_na_venda(data::Connection& local, const QString& documento);

// The voucher's payment line: on the account of the voucher until the
// closing settles it.
LinhaPagamento linha_do_vale(const Vale& vale, const QString& forma, const QDate& hoje);

} // namespace kv::closing
