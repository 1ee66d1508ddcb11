#pragma once
// What the financial record and its windows need from the program around
// them. The payment screen, the cheque window and the relation by
// identifier sit above this folder: the program hands them in as hooks, and
// a key whose hook is unset says its window is not available.

#include "customers/contexto_conta.h"
#include "data/connection.h"
#include "documents/saida_pagina.h"
#include "platform/text_printer.h"
#include "sale/argumentos_pagamento.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kv::customers {

struct ContextoConvenio {
    ContextoConta conta;
    data::Connection& local;  // the terminal's printer settings and `preview`
    QString pasta_terminal;   // where the grid keeps its layout and "logo.bmp" is
    int atendente = 0;        // Venda_Atendente_Codigo
    platform::TextPrinter& impressora;  // the receipt printer
    documents::SaidaPagina& paginas;    // the preview or the page printer

    // "Pesquisa no Cadastro de Clientes", starting on a customer.
    std::function<std::optional<int>(QWidget* parent, int atual)> buscarCliente{};
    // The payment screen with operation 1 (settle) or 2 (partial payment)
    // for the customer of `argumentos.alvo`; true when it closed.
    std::function<bool(QWidget* parent, const sale::ArgumentosPagamento& argumentos)> pagamento{};
    // "Cadastramento de Cheques" for the account of the customer.
    std::function<void(QWidget* parent, int cliente)> cheques{};
    // "Relação por ID" of the customer's open rows of the period.
    std::function<void(QWidget* parent, int cliente, const QDate& inicio, const QDate& fim)> relacaoPorId{};
    // The print-kind choice (documents::Tfrmtipoimpresso's kinds); when unset
    // the window itself asks.
    std::function<int(QWidget* parent)> tipoImpressao{};
    // "Exportar CSV (Excel)" of the debtors list: the grid's titles and rows;
    // unset, the button says it is not available.
    std::function<void(QWidget* parent, const QStringList& titulos, const QList<QStringList>& linhas)> exportarCsv{};
};

} // namespace kv::customers
