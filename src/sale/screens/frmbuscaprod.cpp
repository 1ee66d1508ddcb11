/*
 * The product search window: a paged product grid over a base filter, with a similar-products grid
 * and a branch-stock table in tabs, and an optional observation memo. Keys pressed on either grid
 * go through eventFilter to tecla_na_lista, and the rest are offered to the read-only search
 * field. A change of that field runs procurar, which either positions on the first product whose
 * ordering column begins with the text or switches the grid to the word-prefix text filter.
 * Data-reading actions run under guarda_erro_banco, so engine errors are shown instead of
 * propagating. Grid layouts are loaded from the terminal folder at construction and saved in done.
 */
#include "sale/screens/frmbuscaprod.h"

#include "ui/grid_layout_file.h"
#include "core/numbers.h"
#include "sale/imagem_produto.h"
#include "sale/lista_compras.h"
#include "sale/observacao_produto.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"
#include "sale/screens/estoque_filial.h"
#include "sale/screens/frmimagem.h"
#include "sale/screens/frmobsprod.h"
#include "sale/screens/grade_busca.h"
#include "sale/screens/procura_digitada.h"
#include "sale/screens/produtos_model.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::sale {

namespace {

const QString kNaoSelecionado = QStringLiteral("Não foi selecionado propduto !");
const QString kLayoutLista = QStringLiteral("gridbuscaprodkv.cnf");
const QString kLayoutSimilares = QStringLiteral("gridbuscaprodsimilarkv.cnf");

QTableView* nova_grade(QWidget* dono, const char* nome, QAbstractItemModel* modelo)
{
    auto* grade = new QTableView(dono);
    grade->setObjectName(QLatin1String(nome));
    grade->setModel(modelo);
    preparar_grade_busca(*grade);
    return grade;
}

QPushButton* botao(QWidget* dono, const QString& legenda, const char* nome)
{
    auto* feito = new QPushButton(legenda, dono);
    feito->setObjectName(QLatin1String(nome));
    feito->setFocusPolicy(Qt::NoFocus);
    feito->setAutoDefault(false);
    return feito;
}

bool pede_historico(const QKeyEvent& tecla)
{
    // Tab alone asks for history, while I, E, Return and Enter do so only with Ctrl. Because this
    // test runs first in tecla_na_lista, Ctrl+Return opens the history and plain Return still
    // confirms.
    const bool ctrl = tecla.modifiers() & Qt::ControlModifier;
    switch (tecla.key()) {
    case Qt::Key_Tab: return true;
    case Qt::Key_I:
    case Qt::Key_E:
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl;
    default: return false;
    }
}

} // namespace

std::optional<ProdutoCadastro> Tfrmbuscaprod::pesquisar(QWidget* parent, ContextoBusca& contexto,
                                                        const std::optional<FiltroProdutos>& filtroprod,
                                                        int produto_atual)
{
    // escolhido_ is filled only in confirmar, just before it accepts the window.
    Tfrmbuscaprod janela(contexto, filtroprod, produto_atual, parent);
    janela.exec();
    return janela.escolhido();
}

Tfrmbuscaprod::Tfrmbuscaprod(ContextoBusca& contexto, const std::optional<FiltroProdutos>& filtroprod,
                             int produto_atual, QWidget* parent)
    : KeyboardDialog(parent), contexto_(contexto), janela_(contexto.shared)
{
    setObjectName(QStringLiteral("frmbuscaprod"));
    setWindowTitle(QStringLiteral("Pesquisa de produtos"));

    // Every list of the window excludes deleted products. A caller's filter is parenthesised so an
    // "or" in it cannot escape the "and".
    base_ = {QStringLiteral("apagado is not true"), {}};
    if (filtroprod)
        base_ = {u'(' + filtroprod->where + QStringLiteral(") and apagado is not true"), filtroprod->values};

    edtprocura = new QLineEdit(this);
    edtprocura->setObjectName(QStringLiteral("edtprocura"));
    // The field takes no focus or typing of its own: keys reach it only through the grids' event
    // filter.
    edtprocura->setReadOnly(true);
    edtprocura->setFocusPolicy(Qt::NoFocus);

    auto* ordenacao = new QGroupBox(QStringLiteral("Ordenação"), this);
    const auto opcao = [ordenacao](const QString& legenda, const char* nome) {
        auto* feito = new QRadioButton(legenda, ordenacao);
        feito->setObjectName(QLatin1String(nome));
        feito->setFocusPolicy(Qt::NoFocus);
        return feito;
    };
    rbdescricao = opcao(QStringLiteral("F8 - Descrição"), "rbdescricao");
    rbreferencia = opcao(QStringLiteral("F7 - Referência"), "rbreferencia");
    rbmarca = opcao(QStringLiteral("F9 - Marca"), "rbmarca");
    rbsimilar = opcao(QStringLiteral("F6 - Similar"), "rbsimilar");
    rbdescricao->setChecked(true);
    auto* linhaOrdem = new QHBoxLayout(ordenacao);
    for (QRadioButton* rb : {rbdescricao, rbreferencia, rbmarca, rbsimilar})
        linhaOrdem->addWidget(rb);
    const auto ordem = [this](OrdemBusca escolhida) {
        // Clicks reorder under the error guard, like the F6 to F9 keys do through eventFilter.
        return [this, escolhida] { app::guarda_erro_banco(contexto_.alerts, [&] { ordenar(escolhida); }); };
    };
    connect(rbdescricao, &QRadioButton::clicked, this, ordem(OrdemBusca::Descricao));
    connect(rbreferencia, &QRadioButton::clicked, this, ordem(OrdemBusca::Referencia));
    connect(rbmarca, &QRadioButton::clicked, this, ordem(OrdemBusca::Marca));
    connect(rbsimilar, &QRadioButton::clicked, this, ordem(OrdemBusca::Similar));

    modelo_ = new ProdutosModel(ProdutosModel::Grade::Busca, janela_, contexto_.alerts, this);
    similares_ = new ProdutosModel(ProdutosModel::Grade::Similares, janela_, contexto_.alerts, this);
    dbgridprod = nova_grade(this, "dbgridprod", modelo_);
    dbgridsimilar = nova_grade(this, "dbgridsimilar", similares_);
    colunas_no_espaco(*dbgridprod, modelo_->campos(), QStringLiteral("descricao"));
    colunas_no_espaco(*dbgridsimilar, similares_->campos(), QStringLiteral("descricao"));
    // The saved layouts in the terminal folder are applied after the default column widths.
    app::carregar_layout_grid(*dbgridprod->horizontalHeader(), modelo_->campos(),
                              arquivo_do_terminal(kLayoutLista));
    app::carregar_layout_grid(*dbgridsimilar->horizontalHeader(), similares_->campos(),
                         arquivo_do_terminal(kLayoutSimilares));

    tblestoque = new QTableWidget(0, 3, this);
    tblestoque->setObjectName(QStringLiteral("tblestoque"));
    tblestoque->setHorizontalHeaderLabels(
        {QStringLiteral("Filial"), QStringLiteral("Nome"), QStringLiteral("Estoque")});
    tblestoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblestoque->setFocusPolicy(Qt::NoFocus);
    tblestoque->verticalHeader()->hide();
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    paginas->setFocusPolicy(Qt::NoFocus);
    paginas->addTab(dbgridsimilar, QStringLiteral("Similares"));
    paginas->addTab(tblestoque, QStringLiteral("Estoques"));

    memoinfos = new QPlainTextEdit(this);
    memoinfos->setObjectName(QStringLiteral("memoinfos"));
    memoinfos->setReadOnly(true);
    memoinfos->setFocusPolicy(Qt::NoFocus);
    memoinfos->setVisible(contexto_.infosProd);

    const KeyButtons teclas = make_key_buttons(QStringLiteral("ENTER - Ok"));
    QPushButton* btobs = botao(this, QStringLiteral("F2 - Informações"), "btobs");
    QPushButton* btetiquetas = botao(this, QStringLiteral("F3 - Etiquetas"), "btetiquetas");
    QPushButton* btimagem = botao(this, QStringLiteral("Imagem do Produto"), "btimagem");
    QPushButton* btlista = botao(this, QStringLiteral("Enviar para lista de compras"), "btlista");
    const auto protegido = [this](void (Tfrmbuscaprod::*passo)()) {
        return [this, passo] { app::guarda_erro_banco(contexto_.alerts, [this, passo] { (this->*passo)(); }); };
    };
    connect(btobs, &QPushButton::clicked, this, protegido(&Tfrmbuscaprod::editar_observacao));
    connect(btetiquetas, &QPushButton::clicked, this, protegido(&Tfrmbuscaprod::etiquetas));
    // Without a label hook the button is marked unavailable, and etiquetas() still checks the hook
    // for F3.
    if (!contexto_.etiquetas)
        app::botao_indisponivel(*btetiquetas);
    connect(btimagem, &QPushButton::clicked, this, protegido(&Tfrmbuscaprod::mostrar_imagem));
    connect(btlista, &QPushButton::clicked, this, protegido(&Tfrmbuscaprod::enviar_para_lista_de_compras));
    teclas.row->insertWidget(0, btlista);
    teclas.row->insertWidget(0, btimagem);
    teclas.row->insertWidget(0, btetiquetas);
    teclas.row->insertWidget(0, btobs);

    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar por"), this));
    procura->addWidget(edtprocura, 1);
    procura->addWidget(ordenacao);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(procura);
    // With the memo the list gives up some of its height to it.
    layout->addWidget(dbgridprod, contexto_.infosProd ? 3 : 5);
    layout->addWidget(memoinfos, 1);
    layout->addWidget(paginas, 2);
    layout->addLayout(teclas.row);
    resize(1000, 640);

    // Both grids route their key presses through eventFilter.
    for (QTableView* grade : {dbgridprod, dbgridsimilar})
        grade->installEventFilter(this);
    // A double-click on the main grid goes through accept, which picks the grid with focus; the
    // similar grid calls confirmar on itself directly.
    connect(dbgridprod, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(dbgridsimilar, &QTableView::doubleClicked, this,
            [this] { app::guarda_erro_banco(contexto_.alerts, [this] { confirmar(dbgridsimilar); }); });
    // Each change of the current product reloads the similars, the branch stock and the memo.
    connect(dbgridprod->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { app::guarda_erro_banco(contexto_.alerts, [this] { atualizar_detalhes(); }); });
    connect(edtprocura, &QLineEdit::textChanged, this,
            [this](const QString& texto) { app::guarda_erro_banco(contexto_.alerts, [&] { procurar(texto); }); });

    // A positive produto_atual opens the grid at that product; 0 or less selects the first row.
    mostrar(base_, produto_atual > 0 ? std::optional<int>(produto_atual) : std::nullopt);
    dbgridprod->setFocus();
}

QString Tfrmbuscaprod::arquivo_do_terminal(const QString& nome) const
{
    return QDir(contexto_.pasta_terminal).filePath(nome);
}

void Tfrmbuscaprod::done(int resultado)
{
    // Runs on every way out, since both accept and reject end in done.
    app::salvar_layout_grid(*dbgridprod->horizontalHeader(), modelo_->campos(), arquivo_do_terminal(kLayoutLista));
    app::salvar_layout_grid(*dbgridsimilar->horizontalHeader(), similares_->campos(),
                            arquivo_do_terminal(kLayoutSimilares));
    KeyboardDialog::done(resultado);
}

std::optional<ProdutoCadastro> Tfrmbuscaprod::atual() const
{
    return modelo_->produto(dbgridprod->currentIndex().row());
}

void Tfrmbuscaprod::nao_selecionado()
{
    contexto_.alerts.beep();
    contexto_.alerts.message(kNaoSelecionado);
}

void Tfrmbuscaprod::accept()
{
    // Overrides accept so every confirmation, however it arrives, confirms the grid that has focus
    // and runs under the error guard.
    app::guarda_erro_banco(contexto_.alerts,
                           [this] { confirmar(dbgridsimilar->hasFocus() ? dbgridsimilar : dbgridprod); });
}

void Tfrmbuscaprod::confirmar(QTableView* lista)
{
    if (lista == dbgridsimilar) {
        // The similar product as the register has it now.
        const std::optional<ProdutoCadastro> similar = similares_->produto(dbgridsimilar->currentIndex().row());
        // A similar product deleted since, or no longer found, leaves nothing chosen and shows the
        // not-selected message.
        escolhido_ = similar ? janela_.produtos().por_codigo(similar->codigo) : std::nullopt;
    } else {
        escolhido_ = atual();
    }
    if (!escolhido_) {
        nao_selecionado();
        return;
    }
    KeyboardDialog::accept();
}

bool Tfrmbuscaprod::eventFilter(QObject* watched, QEvent* event)
{
    auto* lista = qobject_cast<QTableView*>(watched);
    // Only key presses on the two grids are handled here; everything else goes to the base class.
    if (event->type() != QEvent::KeyPress || (lista != dbgridprod && lista != dbgridsimilar))
        return KeyboardDialog::eventFilter(watched, event);
    // A key that met an engine error has been dealt with: its message shown.
    bool tratada = true;
    app::guarda_erro_banco(contexto_.alerts, [&] { tratada = tecla_na_lista(lista, *static_cast<QKeyEvent*>(event)); });
    return tratada;
}

bool Tfrmbuscaprod::tecla_na_lista(QTableView* lista, const QKeyEvent& tecla)
{
    if (pede_historico(tecla)) {
        // Without a history hook the key reports the function unavailable. With a hook but no
        // current product it does nothing.
        if (!contexto_.historico)
            app::funcao_indisponivel(contexto_.alerts);
        else if (const auto p = atual())
            contexto_.historico(*p);
        return true;
    }
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirmar(lista);
        return true;
    case Qt::Key_Escape:
        // Escape on the similar grid returns to the main grid; on the main grid it closes the
        // window with no product.
        if (lista == dbgridsimilar)
            dbgridprod->setFocus();
        else
            reject();
        return true;
    case Qt::Key_F2:
        editar_observacao();
        return true;
    case Qt::Key_F3:
        etiquetas();
        return true;
    case Qt::Key_F5:
        // Switches to the similar tab and selects its first row when none is current. An empty
        // grid ends up with no current index.
        paginas->setCurrentWidget(dbgridsimilar);
        dbgridsimilar->setFocus();
        if (!dbgridsimilar->currentIndex().isValid())
            selecionar_linha(dbgridsimilar, 0);
        return true;
    case Qt::Key_F6: ordenar(OrdemBusca::Similar); return true;
    case Qt::Key_F7: ordenar(OrdemBusca::Referencia); return true;
    case Qt::Key_F8: ordenar(OrdemBusca::Descricao); return true;
    case Qt::Key_F9: ordenar(OrdemBusca::Marca); return true;
    // PageDown is swallowed here.
    case Qt::Key_PageDown: return true;
    default: break;
    }
    // Any other key is offered to the search field, and its return value decides whether the grid
    // still receives the key.
    return digitar_na_procura(*edtprocura, tecla);
}

void Tfrmbuscaprod::selecionar_linha(QTableView* lista, int linha)
{
    // Out of range, which includes any row of an empty model, clears the current index. The main
    // grid's details are refreshed explicitly because an index that was already empty emits no
    // change.
    if (linha < 0 || linha >= lista->model()->rowCount()) {
        lista->setCurrentIndex({});
        if (lista == dbgridprod)
            atualizar_detalhes();
        return;
    }
    // Keeps the column the operator was in, or column 0 when none was current.
    const int coluna = qMax(0, lista->currentIndex().column());
    lista->setCurrentIndex(lista->model()->index(linha, coluna));
    lista->scrollTo(lista->currentIndex());
}

void Tfrmbuscaprod::mostrar(const FiltroProdutos& filtro, std::optional<int> codigo)
{
    filtro_ = filtro;
    modelo_->abrir(filtro, ordem_);
    // linha_de answers below 0 for a product outside the loaded page.
    int linha = codigo ? modelo_->linha_de(*codigo) : 0;
    if (linha < 0) {
        // Past the first page the page opens at the product, when the
        // filter holds it; otherwise the first page stays.
        modelo_->abrir_em(filtro, ordem_, *codigo);
        // After abrir_em, row 0 is the product when the filter holds it, otherwise the first row
        // of the first page.
        linha = 0;
    }
    selecionar_linha(dbgridprod, linha);
}

void Tfrmbuscaprod::procurar(const QString& texto)
{
    // Captured before any reload, so clearing the search keeps the product the operator was on.
    const std::optional<ProdutoCadastro> antes = atual();
    if (texto.isEmpty()) {
        mostrar(base_, antes ? std::optional<int>(antes->codigo) : std::nullopt);
        return;
    }
    if (const std::optional<ProdutoCadastro> primeiro =
            janela_.produtos().primeiro_que_comeca(base_, ordem_, texto)) {
        // Positioning keeps the whole list. Only a page of it is held: a
        // product past the page held opens the page at that product.
        if (filtro_.where != base_.where)
            mostrar(base_, primeiro->codigo);
        else if (modelo_->linha_de(primeiro->codigo) < 0)
            modelo_->abrir_em(base_, ordem_, primeiro->codigo);
        selecionar_linha(dbgridprod, modelo_->linha_de(primeiro->codigo));
        return;
    }
    // When nothing begins with the text in the ordering column, the word-prefix search within
    // base_ replaces the list. A later prefix match then reopens base_, because filtro_ no longer
    // equals it.
    filtro_ = filtro_texto(texto, base_, contexto_.shared.engine());
    modelo_->abrir(filtro_, ordem_);
    selecionar_linha(dbgridprod, 0);
}

void Tfrmbuscaprod::ordenar(OrdemBusca ordem)
{
    ordem_ = ordem;
    // The radio buttons are set explicitly so that F-keys and clicks leave the same one checked.
    rbdescricao->setChecked(ordem == OrdemBusca::Descricao);
    rbreferencia->setChecked(ordem == OrdemBusca::Referencia);
    rbmarca->setChecked(ordem == OrdemBusca::Marca);
    rbsimilar->setChecked(ordem == OrdemBusca::Similar);
    const std::optional<ProdutoCadastro> antes = atual();
    // The current filter, text filter included, is reopened in the new order at the same product.
    mostrar(filtro_, antes ? std::optional<int>(antes->codigo) : std::nullopt);
    dbgridprod->setFocus();
}

void Tfrmbuscaprod::atualizar_detalhes()
{
    const std::optional<ProdutoCadastro> p = atual();
    // Products without a similarity code are not similar to one another.
    similares_->mostrar(p && !p->similar.trimmed().isEmpty() ? janela_.produtos().similares(p->similar)
                                                             : std::vector<ProdutoCadastro>{});
    // No current product empties the similar grid, the stock table and the memo alike.
    const std::vector<EstoqueFilial> estoques =
        p ? estoque_filiais(contexto_.shared, p->codigo) : std::vector<EstoqueFilial>{};
    tblestoque->setRowCount(int(estoques.size()));
    for (int i = 0; i < int(estoques.size()); ++i) {
        const EstoqueFilial& e = estoques[size_t(i)];
        tblestoque->setItem(i, 0, new QTableWidgetItem(QString::number(e.filial)));
        tblestoque->setItem(i, 1, new QTableWidgetItem(e.nome));
        // Stock is shown with three decimals.
        tblestoque->setItem(i, 2, new QTableWidgetItem(core::format_number(e.qtde, core::NumberRule::Dec3)));
    }
    // The observation file is read only when the memo is shown.
    if (contexto_.infosProd)
        memoinfos->setPlainText(p ? ler_observacao(contexto_.arquivosDados, p->codigo) : QString());
}

void Tfrmbuscaprod::etiquetas()
{
    if (!contexto_.etiquetas) {
        app::funcao_indisponivel(contexto_.alerts);
        return;
    }
    if (const std::optional<ProdutoCadastro> p = atual()) {
        contexto_.etiquetas(*p);
        return;
    }
    contexto_.alerts.beep();
    contexto_.alerts.message(QStringLiteral("Produto não selecionado para impressão da etiqueta !"));
}

void Tfrmbuscaprod::editar_observacao()
{
    const std::optional<ProdutoCadastro> p = atual();
    if (!p) {
        nao_selecionado();
        return;
    }
    // The details are reloaded only when editar returns true, so the memo then shows the new text.
    if (Tfrmobsprod::editar(this, contexto_, p->codigo))
        atualizar_detalhes();
    dbgridprod->setFocus();
}

void Tfrmbuscaprod::mostrar_imagem()
{
    const std::optional<ProdutoCadastro> p = atual();
    if (!p) {
        nao_selecionado();
        return;
    }
    // Passes the data folder and the terminal's temp folder to the image lookup.
    const ImagemProduto imagem = buscar_imagem_produto(contexto_.shared, contexto_.pastaDados,
                                                       arquivo_do_terminal(QStringLiteral("temp")), p->codigo);
    QPixmap foto;
    switch (imagem.situacao) {
    case ImagemProduto::Situacao::SemImagem:
        contexto_.alerts.message(kSemImagem);
        return;
    case ImagemProduto::Situacao::NaoEncontrada:
        contexto_.alerts.message(mensagem_imagem_nao_encontrada(imagem.arquivo));
        return;
    case ImagemProduto::Situacao::Lida:
        // Bytes Qt cannot decode as an image show the corrupt-photo message and open no viewer.
        if (!foto.loadFromData(imagem.dados)) {
            contexto_.alerts.message(kFotoCorrompida);
            return;
        }
        break;
    }
    // The viewer's caption joins the description and the image's file name with a blank.
    Tfrmimagem visualizacao(foto, p->descricao + u' ' + imagem.arquivo, this);
    visualizacao.exec();
    dbgridprod->setFocus();
}

void Tfrmbuscaprod::enviar_para_lista_de_compras()
{
    const std::optional<ProdutoCadastro> p = atual();
    if (!p) {
        nao_selecionado();
        return;
    }
    // Only a product already on the list produces a message; every other outcome stays silent.
    if (sale::enviar_para_lista_de_compras(contexto_.shared, p->codigo, contexto_.clock.today(), contexto_.quemfez,
                                     contexto_.host.computer_name())
        == EnvioListaCompras::JaNaLista)
        contexto_.alerts.message(kProdutoJaNaLista);
}

} // namespace kv::sale
