#pragma once
// The payment forms as the list "Formas de Pagamento" shows them.

#include "closing/forma_pagamento.h"

#include <QList>

#include <vector>

namespace kv::closing {

inline const QString kSemAtalho = QStringLiteral("Sem associação para este atalho !");

// The name the configuration screens give an action code ("Lcto.Caixa",
// "VALE"...); empty for codes without one.
QString nome_evento(int evento);

// The forms that have a description, in table order; only those with one of
// the action codes when `eventos` is not empty.
std::vector<FormaPagamento> formas_pagamento(data::Connection& shared, const QList<int>& eventos = {});

} // namespace kv::closing
