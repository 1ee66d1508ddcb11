#pragma once
// The rows the product search shows: never the whole register, a page at a
// time in the list's order, from the start or from a given product on.

#include "data/connection.h"
#include "sale/product_lookup.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace kv::sale {

// Columns of the list beyond those an item line takes.
struct ComplementoProduto {
    QString ref1, ref2, ref3, ref4;
    QString ncm;
};

class JanelaProdutos {
public:
    explicit JanelaProdutos(data::Connection& shared) : db_(shared), produtos_(shared) {}

    std::vector<ProdutoCadastro> inicio(const FiltroProdutos& filtro, OrdemBusca ordem, int quantos);
    // The products of the filter that come after `codigo` in the order (or
    // from it on, with `incluindo`); nothing when `codigo` is not a product.
    std::vector<ProdutoCadastro> a_partir_de(const FiltroProdutos& filtro, OrdemBusca ordem, int codigo, bool incluindo,
                                           int quantos);
    std::unordered_map<int, ComplementoProduto> complementos(const std::vector<ProdutoCadastro>& produtos);
    // The application text `produto` the text search reads.
    QString texto_aplicacao(int codigo);

    ProductLookup& produtos() { return produtos_; }

private:
    data::Connection& db_;
    ProductLookup produtos_;
};

} // namespace kv::sale
