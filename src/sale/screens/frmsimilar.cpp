/*
 * Shows one product's details and the products that share its similarity code, and lets the
 * operator pick one of them. The constructor reads the product's extra references and application
 * text through `janela_`, fills a `ProdutosModel` with the similar products and puts the cursor on
 * the last row. `accept` reads the chosen product again by code into `escolhido_`, which
 * `escolher` returns once the modal run ends. The grid's column layout is loaded when the window
 * is built and saved on every close.
 */
#include "sale/screens/frmsimilar.h"

#include "ui/grid_layout_file.h"
#include "core/numbers.h"
#include "ui/guarda_erro_banco.h"
#include "sale/screens/grade_busca.h"
#include "sale/screens/produtos_model.h"

#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::sale {

namespace {

// Read-only value label whose text can be selected with the mouse, named so the screen's fields
// can be found by object name.
QLabel* valor(QWidget* dono, const char* nome, const QString& texto)
{
    auto* feito = new QLabel(texto, dono);
    feito->setObjectName(QLatin1String(nome));
    feito->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return feito;
}

} // namespace

std::optional<ProdutoCadastro> Tfrmsimilar::escolher(QWidget* parent, ContextoBusca& contexto,
                                                     const ProdutoCadastro& atual)
{
    Tfrmsimilar janela(contexto, atual, parent);
    janela.exec();
    return janela.escolhido();
}

Tfrmsimilar::Tfrmsimilar(ContextoBusca& contexto, const ProdutoCadastro& atual, QWidget* parent)
    : KeyboardDialog(parent), contexto_(contexto), janela_(contexto.shared)
{
    setObjectName(QStringLiteral("frmsimilar"));
    setWindowTitle(QStringLiteral("Tabela de Similaridade"));

    // Asks for the extra references of this one product and takes its entry by its code.
    const ComplementoProduto refs = janela_.complementos({atual})[atual.codigo];
    // Sale price less the discount percentage. For example, a price of 50.00 with a discount of 10
    // gives 50 - 5 = 45.00.
    const double minimo = atual.venda - atual.venda * atual.desconto / 100;
    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Cd.Similar"), valor(this, "lbsimilar", atual.similar));
    dados->addRow(QStringLiteral("Referência"), valor(this, "lbref", atual.ref));
    dados->addRow(QStringLiteral("Descrição do Produto"), valor(this, "lbdescricao", atual.descricao));
    dados->addRow(QStringLiteral("Prateleira"), valor(this, "lbprateleira", atual.prateleira));
    dados->addRow(QStringLiteral("Box"), valor(this, "lbbox", atual.box));
    // The four references are joined with two spaces, so empty ones still leave their separators.
    const QString referencias = QStringList{refs.ref1, refs.ref2, refs.ref3, refs.ref4}.join(QStringLiteral("  "));
    dados->addRow(QStringLiteral("Referências"), valor(this, "lbrefs", referencias));
    dados->addRow(QStringLiteral("Un"), valor(this, "lbun", atual.un));
    dados->addRow(QStringLiteral("Marca / Fábrica"), valor(this, "lbmarca", atual.marca));
    dados->addRow(QStringLiteral("Preço R$"),
                  valor(this, "lbvenda", core::format_number(atual.venda, core::NumberRule::Dec2)));
    dados->addRow(QStringLiteral("Preço mínimo R$"),
                  valor(this, "lbminimo", core::format_number(minimo, core::NumberRule::Dec2)));
    dados->addRow(QStringLiteral("Linha / Grupo"), valor(this, "lblinha", atual.linha));
    auto* aplicacao = new QPlainTextEdit(janela_.texto_aplicacao(atual.codigo), this);
    aplicacao->setObjectName(QStringLiteral("memoaplicacao"));
    aplicacao->setReadOnly(true);
    aplicacao->setFocusPolicy(Qt::NoFocus);
    aplicacao->setMaximumHeight(70);

    similares_ = new ProdutosModel(ProdutosModel::Grade::Similares, janela_, contexto_.alerts, this);
    // Products without a similarity code are not similar to one another.
    if (!atual.similar.trimmed().isEmpty())
        similares_->mostrar(janela_.produtos().similares(atual.similar));
    dbgridsimilar = new QTableView(this);
    dbgridsimilar->setObjectName(QStringLiteral("dbgridsimilar"));
    dbgridsimilar->setModel(similares_);
    preparar_grade_busca(*dbgridsimilar);
    colunas_no_espaco(*dbgridsimilar, similares_->campos(), QStringLiteral("descricao"));
    // Loaded after `colunas_no_espaco`, so saved widths win over the computed fit.
    app::carregar_layout_grid(*dbgridsimilar->horizontalHeader(), similares_->campos(), arquivo_layout());
    // When the list is empty there is no current index, and `accept` then finds no product.
    if (similares_->rowCount() > 0)
        dbgridsimilar->setCurrentIndex(similares_->index(similares_->rowCount() - 1, 0));
    // A double click picks through the same `accept` as Enter, including the re-read.
    connect(dbgridsimilar, &QTableView::doubleClicked, this, &Tfrmsimilar::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dados);
    layout->addWidget(aplicacao);
    layout->addWidget(dbgridsimilar, 1);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(900, 620);
    dbgridsimilar->setFocus();
}

QString Tfrmsimilar::arquivo_layout() const
{
    return QDir(contexto_.pasta_terminal).filePath(QStringLiteral("gridbuscasimilareskv.cnf"));
}

void Tfrmsimilar::accept()
{
    // A product deleted since the list was read is no choice.
    const std::optional<ProdutoCadastro> similar = similares_->produto(dbgridsimilar->currentIndex().row());
    const auto reler = [&] { escolhido_ = janela_.produtos().por_codigo(similar->codigo); };
    // Only a listed product with a positive code is read again. A missing row or a code of zero or
    // less still closes as accepted, with `escolhido_` left empty. A failed guarded read keeps the
    // window open.
    if (similar && similar->codigo > 0 && !app::guarda_erro_banco(contexto_.alerts, reler))
        return;
    KeyboardDialog::accept();
}

void Tfrmsimilar::done(int resultado)
{
    // Saves the layout on every close, whatever the result, before the base class ends the dialog.
    app::salvar_layout_grid(*dbgridsimilar->horizontalHeader(), similares_->campos(), arquivo_layout());
    KeyboardDialog::done(resultado);
}

} // namespace kv::sale
