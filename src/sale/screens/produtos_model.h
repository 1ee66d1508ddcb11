#pragma once

#include "platform/alerts.h"
#include "sale/product_lookup.h"
#include "sale/screens/janela_produtos.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

namespace kv::sale {

// Products in a grid of the search windows, with the colours of their stock.
// The product list holds a page of its filter and asks for the next one as
// the operator scrolls down; the similar lists hold what they are given.
class ProdutosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Grade {
        Busca,     // the product list of the search
        Similares  // the similar list and the similarity table
    };

    static constexpr int kPagina = 200;

    // Engine errors met while paging are shown through `alerts`.
    ProdutosModel(Grade grade, JanelaProdutos& janela, platform::Alerts& alerts, QObject* parent = nullptr);

    // The first page of the filter in the order.
    void abrir(const FiltroProdutos& filtro, OrdemBusca ordem);
    // A page beginning at the product; false, and nothing changed, when the
    // filter does not hold it.
    bool abrir_em(const FiltroProdutos& filtro, OrdemBusca ordem, int codigo);
    void mostrar(std::vector<ProdutoCadastro> produtos);

    // -1 when the product is not among the rows held.
    int linha_de(int codigo) const;
    std::optional<ProdutoCadastro> produto(int linha) const;
    // The column names the grid's layout file speaks of.
    QStringList campos() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void trocar(std::vector<ProdutoCadastro> produtos, bool haMais);
    void acrescentar(std::vector<ProdutoCadastro> produtos);
    QString texto(int linha, int coluna) const;

    Grade grade_;
    JanelaProdutos& janela_;
    platform::Alerts& alerts_;
    FiltroProdutos filtro_;
    OrdemBusca ordem_ = OrdemBusca::Descricao;
    bool haMais_ = false;
    std::vector<ProdutoCadastro> linhas_;
    std::unordered_map<int, ComplementoProduto> complementos_;
};

} // namespace kv::sale
