#pragma once
// A recorded sale as its documents show it: the `cupom` row with the
// customer, salesperson and identifier values it looks up, and its detail
// rows (items with their product's values, payments, services, deliveries,
// returns, vouchers).

#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>
#include <vector>

namespace kv::documents {

struct ItemVendido {
    qint64 item = 0;
    int codigo = 0;
    QString ref, descricao, un, marca, barra, linha;
    double qtde = 0, valor = 0, desconto = 0;
    QString descricao_alternativa; // from cupom13; empty when none
};

struct PagamentoVendido {
    QString forma;
    QDate venc;
    double valor = 0;
    int evento = 0;
    QString dup;
    QString numero_do_vale;
};

struct ServicoVendido {
    int codigo = 0;
    QString descricao;
    double vlliquido = 0;
};

struct EntregaProgramada {
    QString ref, descricao, un, marca;
    double qtde = 0;
    QDate data_para_entregar;
    QTime hora_para_entrega;
};

struct DevolucaoVendida {
    qint64 item = 0;
    double qtde_devolvida = 0;
};

struct ValeEmitido {
    QString documento;
    double valor = 0;
};

// The values of a sale's heading: the sale, the customer, the people who
// served it, its identifiers and where it is delivered. Pre-sales fill the
// same heading.
struct CabecalhoVenda {
    qint64 numero = 0;
    QDate data;
    QTime hora;
    int codigo = 0;
    QString nome_cliente, telefone, cnpj, ie, endereco, nro, complemento, cidade, uf, email, bairro, cep;
    int atendente = 0, vendedor = 0;
    QString nomeatendente, nomevendedor;
    std::array<QString, 4> descricao_id, id;
    QString enderecoentrega, bairroentrega, cidadeentrega, obsentrega;
};

struct VendaImpressa : CabecalhoVenda {
    double produtos = 0, servicos = 0, desconto = 0, encargos = 0, despesas = 0, total = 0;
    double arredondamento = 0, vl_frete = 0, taxa_desc_total = 0;

    std::vector<ItemVendido> itens;
    std::vector<PagamentoVendido> pagamentos;
    std::vector<ServicoVendido> linhas_servico;
    std::vector<EntregaProgramada> entregas;
    std::vector<DevolucaoVendida> devolucoes;
    std::vector<ValeEmitido> vales;

    // Discount plus rounding, rounded to cents.
    double vl_descontos_geral() const;
    // Products, services, charges and expenses less discount and rounding,
    // rounded to cents; freight is not part of it.
    double vl_total_geral() const;
    // The item's price net of its own discount and of the sale's.
    double valor_liquido_unitario(const ItemVendido& item) const;
    double total_liquido(const ItemVendido& item) const;
    // The alternative description when there is one, else the product's.
    static QString descricao_impressa(const ItemVendido& item);
    const ItemVendido* item(qint64 numero_item) const;
};

// The sale `numero` of the shop's data; nothing when there is no such sale.
std::optional<VendaImpressa> ler_venda_impressa(data::Connection& shared, qint64 numero);

// The customer's record and the salespeople's names of a heading whose
// `codigo`, `atendente` and `vendedor` are set.
void ler_pessoas(data::Connection& shared, CabecalhoVenda& v);

} // namespace kv::documents
