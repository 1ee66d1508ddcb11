#pragma once
// "HISTÓRICO DE CLIENTE": a customer's purchases, each with its own items and
// services, and the instalments of his receivables with what is paid, open,
// still to fall due and overdue.

#include "data/connection.h"
#include "documents/pagina.h"
#include "documents/saida_pagina.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::customers {

struct HistoricoCliente {
    QString titulo; // "HISTÓRICO DE CLIENTE - " + code + " " + name
    QStringList linhas;
};

// Nothing when no customer has the code. Reversed sales and annulled titles
// are left out: they are owed by no one.
std::optional<HistoricoCliente> historico_cliente(data::Connection& shared, int codigo, const QDate& hoje);

// The report of the history: its lines in a fixed-width type, page after page.
documents::DocumentoPagina pagina_historico(const HistoricoCliente& historico);

// "F3 - Historico" of the customer search: the history goes to `saida` (the
// preview); false when no customer has the code.
bool imprimir_historico_cliente(data::Connection& shared, int codigo, const QDate& hoje, documents::SaidaPagina& saida);

} // namespace kv::customers
