#pragma once
// The page documents of customers' accounts: the agreement receipt, the
// relation by identifier and the debtors list, filled by their windows.

#include "documents/loja_impressa.h"
#include "documents/pagina.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace kv::documents {

struct FormaValor {
    QString forma;
    double valor = 0;
};

struct ReciboConvenio {
    int codigo_cliente = 0;
    QString nome_cliente;
    double valor = 0;      // the total as typed on the payment screen
    bool quitacao = false; // settlement (kind 1) or partial payment (kind 0)
    QDateTime emitido_em;
    std::vector<FormaValor> pagamentos;
    QString obs = QStringLiteral("* * *");
    double troco = 0;
};
DocumentoPagina recibo_convenio(const LojaImpressa& loja, const ReciboConvenio& recibo);

struct LinhaConveniado {
    QString idconvenio;
    double debito = 0, credito = 0, total = 0;
};
struct RelacaoPorIdentificador {
    QDate emitido_em, inicio, fim;
    int codigo_cliente = 0;
    QString nome_cliente;
    std::vector<LinhaConveniado> linhas;
    double total = 0; // the window's net total
};
DocumentoPagina relacao_identificador(const LojaImpressa& loja, const RelacaoPorIdentificador& relacao);

struct ClienteDevedor {
    int codigo = 0;
    QString nome;
    double debito = 0, credito = 0, desconto = 0, liquido = 0, limite = 0, saldo_limite = 0;
};
struct ListaDevedores {
    std::vector<ClienteDevedor> clientes;
    double total = 0, limite = 0, saldo = 0; // as the debtors window shows them
};
DocumentoPagina lista_devedores(const LojaImpressa& loja, const ListaDevedores& lista);

} // namespace kv::documents
