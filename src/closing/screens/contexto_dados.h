#pragma once
// What the sale data, voucher, cheque and instalment windows need from the
// running terminal. The searches of other windows come as hooks, so that the
// program hands the real ones and tests answer from a script; an unset
// search finds nothing. While the hooks of the address list and of the
// printing and export of the relation are unset, their buttons are disabled
// and their keys say so.

#include "data/connection.h"
#include "documents/documentos_conta.h"
#include "data/operators/operator_directory.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "sale/estado_venda.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace kv::closing {

struct ContextoDados {
    data::Connection& shared;
    data::Connection& local;
    data::OperatorSession& sessao;
    platform::Alerts& alerts;
    const platform::Clock& clock;
    const platform::HostIdentity& host;
    int turno = 0;             // the open shift
    QString pasta_terminal{};   // where "imagem_cpf.bmp" may be
    std::array<QString, 4> idpdv{};  // captions of the sale identifiers
    int consumidor = 1;        // terminal_consumidor

    // "Pesquisa no Cadastro de Clientes", starting on a customer.
    std::function<std::optional<int>(QWidget* parent, int selecionado)> buscarCliente{};
    // "Pesquisa em Serviços".
    std::function<std::optional<int>(QWidget* parent)> buscarServico{};
    // The address list, looking up the CEP and UF typed first: postal code,
    // street, district, city and state of the address chosen.
    std::function<std::optional<sale::CadastroCliente>(QWidget* parent, const QString& cep, const QString& uf)>
        consultarEndereco{};
    // The sale screen re-sums its items after a line was added or changed.
    std::function<void()> somarVenda{};
    // "Relação por ID": F5 prints, the export button writes a CSV file.
    std::function<void(QWidget* parent, int cliente, const QDate& inicio, const QDate& fim)> imprimirRelacao{};
    std::function<void(QWidget* parent, int cliente, const QDate& inicio, const QDate& fim)> exportarRelacao{};
    // The agreement receipt window after an account payment.
    std::function<void(QWidget* parent, const documents::ReciboConvenio& recibo)> reciboConvenio{};
};

// `Tfrmbuscafunc` over the employees, positioned on `atual`.
std::optional<data::Funcionario> escolher_funcionario(QWidget* parent, ContextoDados& ctx, int atual);
// "Seleção de data" with the caller's title; nothing when the operator went back.
std::optional<QDate> escolher_data(QWidget* parent, ContextoDados& ctx, const QString& titulo, const QDate& proposta);

} // namespace kv::closing
