#pragma once

#include "ui/keyboard_dialog.h"
#include "sale/product_lookup.h"
#include "sale/screens/contexto_busca.h"
#include "sale/screens/janela_produtos.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace kv::sale {

class ProdutosModel;

// "Pesquisa de produtos": the product list the operator picks from when a code
// does not name one product. Keys typed on the lists go to "Procurar por":
// the list moves to the first product whose ordering column begins with the
// text, or else keeps the products that have every word of it. F5 goes to the
// similar products of the current one, where Enter picks the similar product.
class Tfrmbuscaprod : public app::KeyboardDialog {
    Q_OBJECT
public:
    // Opens modally over `filtroprod` (a condition handed by the caller, kept
    // while the operator types), positioned on `produto_atual` when it is listed.
    // Nothing when the operator goes back.
    static std::optional<ProdutoCadastro> pesquisar(QWidget* parent, ContextoBusca& contexto,
                                                    const std::optional<FiltroProdutos>& filtroprod,
                                                    int produto_atual);

    Tfrmbuscaprod(ContextoBusca& contexto, const std::optional<FiltroProdutos>& filtroprod, int produto_atual,
                  QWidget* parent = nullptr);

    // The product chosen once the window has closed with "ENTER - Ok".
    const std::optional<ProdutoCadastro>& escolhido() const { return escolhido_; }

public slots:
    // "ENTER - Ok": the product under the cursor of the list that has the focus.
    void accept() override;
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tecla_na_lista(QTableView* lista, const QKeyEvent& tecla);
    void confirmar(QTableView* lista);
    void procurar(const QString& texto);
    void ordenar(OrdemBusca ordem);
    // Shows the filter with the product under the cursor when it holds it,
    // else from its start.
    void mostrar(const FiltroProdutos& filtro, std::optional<int> codigo);
    void selecionar_linha(QTableView* lista, int linha);
    std::optional<ProdutoCadastro> atual() const;
    void atualizar_detalhes();
    void etiquetas();
    void editar_observacao();
    void mostrar_imagem();
    void enviar_para_lista_de_compras();
    void nao_selecionado();
    QString arquivo_do_terminal(const QString& nome) const;

    ContextoBusca& contexto_;
    JanelaProdutos janela_;
    FiltroProdutos base_;   // "apagado" excluded, within the handed filter
    FiltroProdutos filtro_; // what the list shows now
    OrdemBusca ordem_ = OrdemBusca::Descricao;
    std::optional<ProdutoCadastro> escolhido_;

    ProdutosModel* modelo_;
    ProdutosModel* similares_;
    QLineEdit* edtprocura;
    QRadioButton* rbdescricao;
    QRadioButton* rbreferencia;
    QRadioButton* rbmarca;
    QRadioButton* rbsimilar;
    QTableView* dbgridprod;
    QTableView* dbgridsimilar;
    QTabWidget* paginas;
    QTableWidget* tblestoque;
    QPlainTextEdit* memoinfos;
};

} // namespace kv::sale
