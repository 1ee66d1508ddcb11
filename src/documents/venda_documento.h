#pragma once
// A recorded sale as its 80-mm documents show it: the receipt row, the
// customer's record, the items with their products, the payment lines with
// their forms, the delivery address and the identifiers. Read once by
// ler_venda_documento; the composers take it as plain values.

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>

namespace kv::documents {

struct ClienteDocumento {
    int codigo = 0;
    bool cadastrado = false;  // a `cliente` row exists for the code
    QString nome, endereco, numero, complemento, bairro, cidade, uf, cep, telefone, cnpj, ie, email;
};

struct ItemDocumento {
    int codigo = 0;
    double qtde = 0, valor = 0, desconto = 0;  // desconto: percent
    QString barra, ref, descricao, descricao_alternativa, un, marca;

    // The description the customer asked for, when the item has one.
    const QString& descricao_impressa() const
    {
        return descricao_alternativa.trimmed().isEmpty() ? descricao : descricao_alternativa;
    }
};

struct PagamentoDocumento {
    QString forma;
    QString dup;
    QDate venc;
    double valor = 0;
    int evento = 0;
    bool imprimeadicional = false;  // from the payment form
    bool imprimetermo = false;      // from the payment form
};

struct EnderecoEntregaDocumento {
    QString endereco, bairro, cidade, obs;

    bool definido() const
    {
        return !(endereco.trimmed().isEmpty() && bairro.trimmed().isEmpty() && cidade.trimmed().isEmpty() &&
                 obs.trimmed().isEmpty());
    }
};

struct IdentificadorDocumento {
    QString descricao;  // the caption kept with the sale
    QString valor;
};

struct VendaDocumento {
    qint64 numero = 0;
    QDate data;
    QTime hora;
    int vendedor = 0;
    QString nome_vendedor;
    ClienteDocumento cliente;
    double produtos = 0, servicos = 0, desconto = 0, encargos = 0, despesas = 0, vl_frete = 0, arredondamento = 0,
           total = 0;
    QList<ItemDocumento> itens;
    QList<PagamentoDocumento> pagamentos;
    EnderecoEntregaDocumento entrega;
    std::array<IdentificadorDocumento, 4> identificadores;

    // Goods, services, charges and expenses less the discount and the
    // rounding, in cents; the freight is not in it.
    double vl_total_geral() const;
};

// Goods to deliver (`cupom11`).
struct ItemEntregaDocumento {
    double qtde = 0;
    QString ref, descricao;
};

// A voucher the sale issued (`cupom6`).
struct ValeDocumento {
    QString documento;
    double valor = 0;
};

// Goods returned from the sale (`cupom14` with its `cupom1` item).
struct DevolucaoDocumento {
    double qtde_devolvida = 0, valor = 0;
    QString descricao, ref, marca;
};

// A receivable settled within the sale (`cr` through `cupom16`).
struct TituloDocumento {
    QDate data, vencimento, dtbaixa;
    QString documento, nome, cnpj, ie, descricao;
    double valor = 0, vlpgto = 0, juro = 0, jurop = 0, multa = 0, multap = 0;
};

// A pre-sale (`pre`) for its ticket.
struct PreVendaDocumento {
    qint64 numero = 0;
    QDate data;
    QTime hora;
    int atendente = 0, vendedor = 0, codigo = 0;
    QString nome_atendente, nome_vendedor, nome, id;
};

} // namespace kv::documents
