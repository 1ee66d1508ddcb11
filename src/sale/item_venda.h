#pragma once
// The item line being typed on the sale screen, before and while it is stored
// in `venda`. Values are numbers here; the screen shows them by the number
// rules.

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace kv::sale {

// `venda`.`tipo`
namespace tipo_linha {
inline constexpr int Venda = 0;
inline constexpr int RecebimentoTitulo = 1;
inline constexpr int Devolucao = 2;
inline constexpr int DevolucaoFornecedor = 3;
inline constexpr int Despesas = 8;
inline constexpr int Servicos = 9;
inline constexpr int TituloPagar = 10;
} // namespace tipo_linha

struct ItemVenda {
    // Venda_Produto_*
    int codigo = 0;
    QString similar;
    QString ref;
    QString marca;
    QString barra;
    QString descricao;
    QString descricaoProduto;  // the product's own, to tell a changed one apart
    QString un;
    QString complementos;
    QString serie;
    bool serieVisivel = false;
    double estoque = 0;
    double qtde = 1;
    double valor = 0;      // unit price charged before the discount
    double descontop = 0;  // line discount percentage
    double preco = 0;      // register price
    double minimo = 0;     // minimum unit price
    double custo = 0;
    double descontoUnitario = 0;
    double liquidoUnitario = 0;
    double total = 0;  // line total shown while typing
    QString prateleira;
    QString box;
    QString linha;
    QDate dtCompra;
    QDate dtVenda;
    std::optional<int> codigoGrupo;
    bool entregar = false;
    QDate dtEntrega;
    QTime hrEntrega;
    double vBCSTRet = 0;
    double vICMSSTRet = 0;
    double pST = 0;
    // Title lines: the title's customer, and the interest and fine of the
    // day in a receivable's corrected total.
    int codigo_cliente = 0;
    double vlJuro = 0;
    double vlMulta = 0;

    // Venda_Definiu_Subtotal with Venda_Subtotal_definido
    bool subtotalDefinido = false;
    double subtotal = 0;

    bool novo = true;
    bool promocao = false;
    int tipovenda = tipo_linha::Venda;
    bool descricaoAlterada = false;
};

} // namespace kv::sale
