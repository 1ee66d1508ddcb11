#pragma once
// A person of the register (`cliente`) as the editing screen shows and
// writes it: customers and suppliers alike.

#include "data/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kv::customers {

struct RegistroCliente {
    int codigo = 0;  // 0 until the first save
    QString id;      // the customer's card, an EAN-13
    QString nome;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString referencia;
    QString cep;
    QString cidade;
    QString uf;
    QString idcidade;  // the city's IBGE code, from `cidades` on saving
    QString cnpj;  // CPF or CNPJ, formatted
    QString ie;
    QString fone;
    QString email;
    QString email_nfe;
    QString email_financeiro;
    QString contato;
    QString pagina;
    QDate datacadastro;  // today when not a date
    QDate dtnascim;      // null when not a date
    QString pai;
    QString mae;
    QString conjuge;
    QString naturalidade;
    double limite = 0;
    std::optional<int> servico_codigo;
    bool servico_cobrar_taxa = true;
    bool limitar = false;
    bool cliente = true;
    bool fornecedor = true;
    bool alerta = false;
    bool bloqueio = false;
    std::optional<int> codigo_representante;
};

// The walk-in consumer, whom no one edits.
inline constexpr int kCodigoConsumidor = 1;

// The card number of customer `codigo` of branch `filial`: "54", the branch
// in two digits, the code in eight (both cut to their last digits), and the
// EAN-13 check digit.
QString id_cliente(int filial, int codigo);

// Nothing when no person has that code.
std::optional<RegistroCliente> carregar_registro(data::Connection& shared, int codigo);

// Another person (not `exceto`) whose `cnpj` is this document, stored
// formatted or as typed; nothing for an empty document.
std::optional<int> codigo_por_documento(data::Connection& shared, const QString& documento, int exceto = 0);

// Writes the person in one transaction: a new one (codigo 0) takes the next
// customer number, an existing one is updated. Text is cut to the column
// sizes and put in the register's case (names upper, addresses of mail and
// web lower); a new person's `id`, or an empty one, becomes the card number.
// A city found in `cidades` for the state (case and accents aside) is
// written as spelt there, with its code in `idcidade`, so that the fiscal
// documents find the town. The record comes back
// as written, with its code. Engine errors throw and write nothing.
void gravar_registro(data::Connection& shared, RegistroCliente& registro, const QDateTime& agora);

} // namespace kv::customers
