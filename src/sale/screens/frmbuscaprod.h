#pragma once

#include "app/windows/keyboard_dialog.h"
#include "sale/product_lookup.h"
#include "sale/screens/contexto_busca.h"

#include <optional>

namespace kv::sale {

// "Pesquisa de produtos": the product list the operator picks from when a code
// does not name one product.
class Tfrmbuscaprod : public app::KeyboardDialog {
    Q_OBJECT
public:
    // Opens modally over `filtroprod` (a condition handed by the caller, kept
    // while the operator types), positioned on `produtoAtual` when it is listed.
    // Nothing when the operator goes back.
    static std::optional<ProdutoCadastro> pesquisar(QWidget* parent, ContextoBusca& contexto,
                                                    const std::optional<FiltroProdutos>& filtroprod,
                                                    int produtoAtual);
};

} // namespace kv::sale
