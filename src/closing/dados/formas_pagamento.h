#pragma once
// The payment forms (`formas`) as the payment windows look them up: by
// shortcut letter, by description, and as the list to pick one from.

#include "data/connection.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace kv::closing {

inline const QString kSemAtalho = QStringLiteral("Sem associação para este atalho !");

struct FormaPagamento {
    int codigo = 0;
    QString descricao;
    int evento = 0;
    QString atalho;
};

// The name the configuration screens give an action code ("Lcto.Caixa",
// "VALE"...); empty for codes without one.
QString nome_evento(int evento);

// The forms that have a description, in table order; only those with one of
// the action codes when `eventos` is not empty.
std::vector<FormaPagamento> formas_pagamento(data::Connection& shared, const QList<int>& eventos = {});

// The description of the form whose shortcut is the letter (either case);
// empty when none.
QString forma_por_atalho(data::Connection& shared, const QString& letra);

// The action code of the form with that description.
std::optional<int> evento_da_forma(data::Connection& shared, const QString& descricao);

} // namespace kv::closing
