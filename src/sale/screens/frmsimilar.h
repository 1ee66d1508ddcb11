#pragma once

#include "ui/keyboard_dialog.h"
#include "sale/product_lookup.h"
#include "sale/screens/contexto_busca.h"
#include "sale/screens/janela_produtos.h"

#include <optional>

class QTableView;

namespace kv::sale {

class ProdutosModel;

// "Tabela de Similaridade": the products sharing the current product's
// similarity code, the current product's particulars above them.
class Tfrmsimilar : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The similar product picked, when it is still a product; nothing when
    // the operator goes back.
    static std::optional<ProdutoCadastro> escolher(QWidget* parent, ContextoBusca& contexto,
                                                   const ProdutoCadastro& atual);

    Tfrmsimilar(ContextoBusca& contexto, const ProdutoCadastro& atual, QWidget* parent = nullptr);

    const std::optional<ProdutoCadastro>& escolhido() const { return escolhido_; }

public slots:
    void accept() override;
    void done(int resultado) override;

private:
    QString arquivo_layout() const;

    ContextoBusca& contexto_;
    JanelaProdutos janela_;
    std::optional<ProdutoCadastro> escolhido_;
    ProdutosModel* similares_;
    QTableView* dbgridsimilar;
};

} // namespace kv::sale
