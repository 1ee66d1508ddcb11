/*
 * Builds and drives the sale screen. Its fields, grid and footer are placed by object name from a
 * computed layout, and the key and focus events of the item and footer fields and of the grid all
 * pass through one event filter. Keys become ComandoTecla values: field keys go to the item line,
 * commands go to `executar`, which calls ComandosVenda or the sale windows and then redraws the
 * grid, totals and footer. The sale's objects live in Venda, created only after a successful
 * activation with a session, and until then most handlers do nothing. Database calls run inside
 * `protegido`, which reports an error and redraws from the data.
 */
#include "app/princ/frmprinc.h"

#include "app/princ/comandos_venda.h"
#include "app/princ/configuracao_tela.h"
#include "app/princ/janelas_da_venda.h"
#include "app/princ/layout_tela.h"
#include "app/princ/linha_de_item.h"
#include "app/princ/venda_grid_model.h"
#include "ui/frmbuscafunc.h"
#include "ui/cores_titulo.h"
#include "ui/funcao_indisponivel.h"
#include "ui/grid_layout_file.h"
#include "ui/guarda_erro_banco.h"
#include "core/numbers.h"
#include "sale/entrada_de_item.h"
#include "sale/screens/grade_busca.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kv::app {

namespace {

// A line edit already named, so that the layout can find it with findChild.
QLineEdit* campo(QWidget* dono, const char* nome, bool somenteLeitura = false)
{
    auto* feito = new QLineEdit(dono);
    feito->setObjectName(QLatin1String(nome));
    feito->setReadOnly(somenteLeitura);
    return feito;
}

QLabel* rotulo(QWidget* dono, const char* nome, const QString& texto = {})
{
    auto* feito = new QLabel(texto, dono);
    feito->setObjectName(QLatin1String(nome));
    return feito;
}

// Toolbar and field buttons never take the focus, so clicking one leaves the keys where the
// operator was typing.
QToolButton* botao(QWidget* dono, const char* nome, const QString& texto, const QString& dica)
{
    auto* feito = new QToolButton(dono);
    feito->setObjectName(QLatin1String(nome));
    feito->setText(texto);
    feito->setToolTip(dica);
    feito->setFocusPolicy(Qt::NoFocus);
    return feito;
}

// A field being edited has the window colour; the others the colour of an
// inactive border, so the operator sees at once where the keys go.
void marca_edicao(QWidget* campo, bool editando)
{
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, editando ? QColor(Qt::white) : QColor(0xd4, 0xd0, 0xc8));
    campo->setPalette(paleta);
}

const QString kErroBanco = QStringLiteral("Erro ao acessar o banco de dados !");

// Money on the screen: every total and "Total R$" go through the two-decimal number rule.
QString dec2(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

} // namespace

// The sale being rung up once the operator is in: its settings, its state
// beyond the lines, the lines themselves and the two halves of the screen
// that work on them.
struct Tfrmprinc::Venda {
    // Members are built in declaration order: config, estado, venda, entrada, comandos, linha.
    // Each later one keeps references to earlier ones, so reordering the declarations below would
    // hand out references to objects not yet built.
    Venda(Tfrmprinc& tela, data::OperatorSession& sessao)
        : config(le_configuracao_tela(tela.dados_.local(), tela.dados_.shared())),
          venda(tela.dados_.local(), sessao, tela.alerts_, tela.clock_),
          entrada(tela.dados_.shared(), venda, sessao, tela.alerts_, tela.clock_, config.entrada),
          comandos({tela.dados_.shared(), venda, estado, sessao, tela.alerts_, tela.clock_, tela.log_, tela.janelas_,
                    config, tela.ativacao_.turno().turno_numero, tela.ativacao_.terminal_consumidor(),
                    tela.dados_.temp_folder()}),
          linha(CamposItem{tela.lbproduto, tela.edtref, tela.edtserie, tela.lbdescricao, tela.edtdescricao, tela.edtun,
                           tela.edtqtde, tela.edtvalor, tela.lbdescontop, tela.edtdescontop, tela.edtsubtotal,
                           tela.lbqtdetotal, tela.lbestoque, tela.btaltdescricao, tela.btn_edt_serie},
                venda, entrada, estado, tela.janelas_, tela.alerts_, config)
    {
        // The sale starts out to be closed under the terminal's walk-in consumer, as ComandosVenda
        // also receives.
        estado.terminal_cliente_finalizar = tela.ativacao_.terminal_consumidor();
    }

    ConfiguracaoTela config;
    sale::EstadoVenda estado;
    sale::VendaEmCurso venda;
    sale::EntradaDeItem entrada;
    ComandosVenda comandos;
    LinhaDeItem linha;
};

// The grid model is a child of the window, so Qt deletes it with the window.
Tfrmprinc::Tfrmprinc(AtivacaoTerminal& ativacao, data::DataModule& dados, platform::Alerts& alerts, KvLog& log,
                     const platform::Clock& clock, JanelasDaVenda& janelas, QWidget* parent)
    : QMainWindow(parent), ativacao_(ativacao), dados_(dados), alerts_(alerts), log_(log), clock_(clock),
      janelas_(janelas), modelo_(new VendaGridModel(dados.local(), this))
{
    setObjectName(QStringLiteral("frmprinc"));
    montar_tela();
    montar_barra();
    // Columns are first fitted to the width with the description taking the slack; a grid layout
    // saved in the terminal's folder then overrides them.
    sale::colunas_no_espaco(*dbgridprod, VendaGridModel::campos(), QStringLiteral("descricao"));
    carregar_layout_grid(*dbgridprod->horizontalHeader(), VendaGridModel::campos(), arquivo_do_terminal(arquivo_grid()));
    // The sale's windows open over this window from now on.
    janelas_.vincular(this);
}

Tfrmprinc::~Tfrmprinc() = default;

// Files kept per terminal, such as the grid layout and the title colours, live in the terminal's
// folder.
QString Tfrmprinc::arquivo_do_terminal(const QString& nome) const
{
    return QDir(dados_.terminal_folder()).filePath(nome);
}

void Tfrmprinc::montar_tela()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    pntitulo = new QFrame(central);
    pntitulo->setObjectName(QStringLiteral("pntitulo"));
    pntitulo->setAutoFillBackground(true);
    // Labels created here without a stored pointer (lbun, lbqtde and so on) are still placed,
    // because `aplicar_layout` looks every control up by its object name.
    lbtitulo = rotulo(pntitulo, "lbtitulo");
    QFont fonteTitulo = lbtitulo->font();
    fonteTitulo.setPointSize(fonteTitulo.pointSize() + 8);
    fonteTitulo.setBold(true);
    lbtitulo->setFont(fonteTitulo);

    lbproduto = rotulo(central, "lbproduto", kRotuloProduto);
    edtref = campo(central, "edtref");
    edtserie = campo(central, "edtserie");
    btbusca = botao(central, "btbusca", QStringLiteral("..."), QStringLiteral("(+) Pesquisar produto para vender"));
    lbdescricao = rotulo(central, "lbdescricao", kRotuloDescricao);
    edtdescricao = campo(central, "edtdescricao", true);
    btaltdescricao = botao(central, "btaltdescricao", QStringLiteral("✎"), QStringLiteral("Alterar a descrição do item"));
    rotulo(central, "lbun", QStringLiteral("Un"));
    edtun = campo(central, "edtun", true);
    rotulo(central, "lbqtde", QStringLiteral("Qtde"));
    edtqtde = campo(central, "edtqtde");
    lbqtdetotal = rotulo(central, "lbqtdetotal");
    rotulo(central, "lbvalor", QStringLiteral("Valor unit. R$"));
    edtvalor = campo(central, "edtvalor", true);
    lbdescontop = rotulo(central, "lbdescontop", QStringLiteral("Desc. %"));
    edtdescontop = campo(central, "edtdescontop");
    lbestoque = rotulo(central, "lbestoque");
    rotulo(central, "lbsubtotal", QStringLiteral("Total do item R$"));
    edtsubtotal = campo(central, "edtsubtotal", true);
    btn_edt_serie = botao(central, "btn_edt_serie", QStringLiteral("Nº"), QStringLiteral("Habita a edição do nº de série"));
    for (QLineEdit* numero : {edtqtde, edtvalor, edtdescontop, edtsubtotal})
        numero->setAlignment(Qt::AlignRight);

    lbbruto = rotulo(central, "lbbruto");
    lbdesconto = rotulo(central, "lbdesconto");
    lbliquido = rotulo(central, "lbliquido");

    dbgridprod = new QTableView(central);
    dbgridprod->setObjectName(QStringLiteral("dbgridprod"));
    dbgridprod->setModel(modelo_);
    dbgridprod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridprod->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridprod->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridprod->verticalHeader()->hide();
    dbgridprod->horizontalHeader()->setSectionsMovable(true);
    // The selected line white on the caption colour, whatever its kind.
    dbgridprod->setStyleSheet(QStringLiteral("QTableView::item:selected { color: white; background: palette(highlight); }"));
    lboperador = rotulo(central, "lboperador");

    pntele = new QFrame(central);
    pntele->setObjectName(QStringLiteral("pntele"));
    pntele->setStyleSheet(QStringLiteral("background: yellow"));
    auto* layoutTele = new QHBoxLayout(pntele);
    layoutTele->addWidget(new QLabel(QStringLiteral("Tele Entrega"), pntele), 0, Qt::AlignCenter);
    pntele->hide();

    pncontingencia = new QPushButton(kAvisoContingencia, central);
    pncontingencia->setObjectName(QStringLiteral("pncontingencia"));
    pncontingencia->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold"));
    pncontingencia->setFocusPolicy(Qt::NoFocus);
    pncontingencia->hide();
    // Pending contingency NFC-e are processed, the warning is hidden whatever came of it, and the
    // keys return to the code field.
    connect(pncontingencia, &QPushButton::clicked, this, [this] {
        protegido([this] { janelas_.processar_nfce_pendentes(); });
        pncontingencia->hide();
        edtref->setFocus();
    });

    pnrodape = new QFrame(central);
    pnrodape->setObjectName(QStringLiteral("pnrodape"));
    rotulo(pnrodape, "lbcliente", QStringLiteral("F2 - Cliente"));
    edtnomecliente = campo(pnrodape, "edtnomecliente", true);
    auto* btcliente = botao(pnrodape, "btcliente", QStringLiteral("..."), QStringLiteral("F2 - Selecionar cliente"));
    rotulo(pnrodape, "lbvlcr", QStringLiteral("Vencimentos R$"));
    edtvlcr = campo(pnrodape, "edtvlcr", true);
    auto* btvencimentos = botao(pnrodape, "btvencimentos", QStringLiteral("..."),
                                QStringLiteral("Acessar os vencimentos do cliente selecionado"));
    // The footer exists before the sale does, so these buttons check `venda_` and do nothing until
    // the operator is in.
    connect(btvencimentos, &QToolButton::clicked, this, [this] {
        if (venda_)
            protegido([this] {
                venda_->comandos.vencimentos_cliente();
                atualizar_venda();
            });
    });
    auto* btpagarcliente = botao(pnrodape, "btpagarcliente", QStringLiteral("..."),
                                 QStringLiteral("Realizar pagamento para o cliente"));
    connect(btpagarcliente, &QToolButton::clicked, this, [this] {
        if (venda_)
            protegido([this] {
                venda_->comandos.pagar_cliente();
                atualizar_venda();
            });
    });
    auto* lbtotal = rotulo(pnrodape, "lbtotal", QStringLiteral("Total R$"));
    edtpgto = campo(pnrodape, "edtpgto", true);
    edtvlcr->setAlignment(Qt::AlignRight);
    edtpgto->setAlignment(Qt::AlignRight);
    QFont fonteTotal = edtpgto->font();
    fonteTotal.setPointSize(fonteTotal.pointSize() + 10);
    fonteTotal.setBold(true);
    edtpgto->setFont(fonteTotal);
    lbtotal->setFont(fonteTotal);
    edtpgto->setText(QStringLiteral("0,00"));
    edtpgto->setStyleSheet(QStringLiteral("color: black; background: white"));

    // Every field that takes keys, and the grid, reports to `eventFilter`. "Total R$" is left out
    // of the edit colours because its style sheet is set by the totals.
    for (QWidget* w : std::initializer_list<QWidget*>{edtref, edtserie, edtdescricao, edtun, edtqtde, edtvalor,
                                                      edtdescontop, edtsubtotal, edtnomecliente, edtvlcr, edtpgto,
                                                      dbgridprod}) {
        w->installEventFilter(this);
        if (w != edtpgto)
            marca_edicao(w, false);
    }

    // The code field is emptied before resolving, so what gets resolved does not carry over the
    // code typed before.
    connect(btbusca, &QToolButton::clicked, this, [this] {
        protegido([this] {
            edtref->clear();
            venda_->linha.resolver();
        });
    });
    connect(btcliente, &QToolButton::clicked, this, [this] { comando(ComandoTecla::Cliente); });
    connect(btaltdescricao, &QToolButton::clicked, this, [this] { protegido([this] { venda_->linha.alterar_descricao(); }); });
    connect(btn_edt_serie, &QToolButton::clicked, this, [this] { protegido([this] { venda_->linha.editar_serie(); }); });
    // A double-click edits a line only outside quick mode, as the Enter key does in the grid.
    connect(dbgridprod, &QTableView::doubleClicked, this, [this] {
        if (venda_ && !venda_->config.modo_rapido())
            comando(ComandoTecla::EditarLinha);
    });
    setMinimumSize(1024, 640);
    resize(1024, 700);
}

void Tfrmprinc::montar_barra()
{
    auto* barra = addToolBar(QStringLiteral("Comandos"));
    barra->setObjectName(QStringLiteral("tbcomandos"));
    barra->setMovable(false);
    struct Botao {
        const char* nome;
        const char* texto;
        const char* dica;
        ComandoTecla comando;
    };
    const Botao botoes[] = {
        {"btvista", "F5 - Finalizar", "F5 - Finalizar operação", ComandoTecla::Finalizar},
        {"btlimpar", "Limpar", "CTRL+L - Cancelar a venda em andamento - Limpar a lista de produtos",
         ComandoTecla::LimparVenda},
        {"btbuscafunc", "F12 - Vendedor", "F12 - Selecionar vendedor para a operação", ComandoTecla::Vendedor},
        {"btbuscavenda", "Repetir", "Repete a última venda identificada", ComandoTecla::RepetirVenda},
        {"btentrega", "Entrega", "Programar entrega", ComandoTecla::TeleEntrega},
        {"btgaveta", "F3 - Gaveta", "F3 -  Abrir gaveta", ComandoTecla::Indisponivel},
        {"btbalanca", "F8 - Balança", "F8 - Acionar tela da balança de pesagem", ComandoTecla::Indisponivel},
        {"btconferencia", "F4 - Conferência", "F4 - Acionar a conferência de pré venda", ComandoTecla::Conferencia},
        {"btorcamento", "F7 - Orçamentos",
         "F7 - Acessar a tela de orçamentos arquivados - Carregar para efetuar a venda ou alterar",
         ComandoTecla::Orcamentos},
        {"btpre", "F9 - Pré-vendas",
         "F9 - Acessar a tela de pré vendas realizadas, que estejam aguardando a finalização",
         ComandoTecla::PreVendas},
        {"btdadosvenda", "F6 - Dados", "F6 - Acionar a tela de dados da venda", ComandoTecla::DadosVenda},
        {"btutil", "F11 - Utilitários", "F11 - Acionar a tela de utilitários adicionais", ComandoTecla::Utilitarios},
        {"btconvenio", "Convênio", "Controle de convênio", ComandoTecla::Indisponivel},
        {"btmo", "Serviços", "Vender serviço", ComandoTecla::VendaServico},
        {"bttroca", "Troca", "Troca / Devolução", ComandoTecla::Indisponivel},
        {"btn_devolver_para_fornecedor", "Dev. compra", "Devolução de Compra (para fornecedor)",
         ComandoTecla::Indisponivel},
        {"btsangria", "Sangria", "Registrar sangria, suprimento ou despesa", ComandoTecla::MovimentosCaixa},
        {"btmenuvenda", "Receitas", "Receitas realizadas", ComandoTecla::Indisponivel},
        {"bthistorico", "Histórico", "Ver histórico do produto", ComandoTecla::Indisponivel},
        {"bthistprodcli", "Hist. cliente", "Ver histórico do produto por cliente", ComandoTecla::Indisponivel},
        {"btetiquetas", "Etiquetas", "F11 - Acionar a tela de utilitários adicionais", ComandoTecla::Indisponivel},
    };
    // Unavailable commands get a disabled button with no slot. The others all go through
    // `comando`, as their keys do.
    for (const Botao& b : botoes) {
        QToolButton* feito = botao(barra, b.nome, QString::fromUtf8(b.texto), QString::fromUtf8(b.dica));
        barra->addWidget(feito);
        const ComandoTecla c = b.comando;
        if (c == ComandoTecla::Indisponivel)
            botao_indisponivel(*feito);
        else
            connect(feito, &QToolButton::clicked, this, [this, c] { comando(c); });
        // The seller button is the only one kept in a member.
        if (QLatin1String(b.nome) == QLatin1String("btbuscafunc"))
            btbuscafunc = feito;
    }
}

void Tfrmprinc::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    aplicar_layout();
}

// Before the sale exists, the layout is computed with neither the logo nor the tele-delivery
// panel. A name the screen does not have is skipped.
void Tfrmprinc::aplicar_layout()
{
    const QWidget* area = centralWidget();
    const bool usarLogo = venda_ && venda_->config.usarLogo;
    const bool teleEntrega = venda_ && venda_->estado.Venda_Tele_entrega;
    const LayoutTela layout = calcula_layout(area->width(), area->height(), usarLogo, teleEntrega);
    for (auto it = layout.controles.cbegin(); it != layout.controles.cend(); ++it)
        if (auto* controle = area->findChild<QWidget*>(it.key()))
            controle->setGeometry(it.value());
    for (auto it = layout.rodape.cbegin(); it != layout.rodape.cend(); ++it)
        if (auto* controle = pnrodape->findChild<QWidget*>(it.key()))
            controle->setGeometry(it.value());
}

// Only the colours the terminal's file defines are applied; a missing one leaves that part of the
// title with its current palette.
void Tfrmprinc::aplicar_cores()
{
    const CoresTitulo cores = ler_cores_titulo(arquivo_do_terminal(arquivo_cores()));
    if (cores.fundo) {
        QPalette paleta = pntitulo->palette();
        paleta.setColor(QPalette::Window, *cores.fundo);
        pntitulo->setPalette(paleta);
    }
    if (cores.letra) {
        QPalette paleta = lbtitulo->palette();
        paleta.setColor(QPalette::WindowText, *cores.letra);
        lbtitulo->setPalette(paleta);
    }
}

void Tfrmprinc::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Back from a modal screen: check the data and the counters again. The
    // first activation is started by the program once the window is up.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ativacao_.entrou() && !ativando_)
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow() && !ativando_)
                ativar();
        });
}

void Tfrmprinc::ativar()
{
    // `ativando_` stops the re-entry that the activation's own windows would cause through
    // `changeEvent`. After an exit code is set, the window never activates again.
    if (ativando_ || codigoSaida_ != 0)
        return;
    ativando_ = true;
    const bool primeira = !ativacao_.entrou();
    // Defaults to ending the program, so a first activation that fails on a database error falls
    // through to EncerrarPrograma below.
    AtivacaoTerminal::Resultado resultado = AtivacaoTerminal::Resultado::EncerrarPrograma;
    aplicar_cores();
    const bool ativou = guarda_erro_banco(alerts_, kErroBanco, [&] { resultado = ativacao_.ativar(); });
    ativando_ = false;
    // Only a terminal that never got in ends on an error: later activations
    // (back from a window, the counters re-read) fail in the middle of a sale
    // that is safe on disk, and the operator goes on once told.
    if (!ativou && !primeira)
        return;
    switch (resultado) {
    case AtivacaoTerminal::Resultado::Pronta:
        // On every successful activation the title, the operator and the sale are redrawn;
        // `pronta` is emitted only for the first.
        aplicar_ativacao();
        if (primeira)
            emit pronta();
        break;
    case AtivacaoTerminal::Resultado::FecharJanela:
        codigoSaida_ = kSaidaEncerrada;
        close();
        break;
    case AtivacaoTerminal::Resultado::EncerrarPrograma:
        codigoSaida_ = kSaidaEncerrada;
        emit encerrar(codigoSaida_);
        break;
    }
}

void Tfrmprinc::aplicar_ativacao()
{
    setWindowTitle(ativacao_.titulo());
    lbtitulo->setText(ativacao_.titulo());
    // The sale objects are created once; later activations reuse them.
    if (!venda_)
        protegido([this] { iniciar_venda(); });
    atualizar_operador();
    atualizar_venda();
    edtref->setFocus();
}

// The first time the operator is in: the sale's services start, and a sale
// left by the last run comes back with its customer and totals.
void Tfrmprinc::iniciar_venda()
{
    data::OperatorSession* sessao = ativacao_.sessao();
    // Without a session the screen stays without a sale, and the filter and commands stay inert.
    if (!sessao)
        return;
    venda_ = std::make_unique<Venda>(*this, *sessao);
    connect(&venda_->linha, &LinhaDeItem::linha_gravada, this, &Tfrmprinc::atualizar_venda);
    // A pre-sale read from the code field starts a fresh item when the sale on the screen went
    // elsewhere. The screen is redrawn in either case.
    connect(&venda_->linha, &LinhaDeItem::pre_venda_lida, this, [this](const QString& codigo, bool guardar) {
        protegido([&] {
            if (venda_->comandos.pre_venda_pelo_codigo(codigo, guardar))
                nova_venda();
        });
        atualizar_venda();
    });
    connect(&venda_->linha, &LinhaDeItem::cliente_identificado, this, [this](int codigo) {
        venda_->comandos.aplicar_cliente(codigo, false);
        atualizar_venda();
    });
    // A customer stored with the terminal's state comes back on the restored sale.
    if (const std::optional<ClienteVenda>& cliente = ativacao_.cliente_venda())
        venda_->comandos.aplicar_cliente(cliente->codigo, false);
    // Totals are summed from the stored lines before the first redraw shows them.
    venda_->venda.soma();
    aplicar_layout();
}

void Tfrmprinc::atualizar_operador()
{
    const data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return;
    lboperador->setText(QStringLiteral("Vendedor: %1 - %2    Turno: %3")
                            .arg(sessao->vendedor())
                            .arg(sessao->nome_vendedor())
                            .arg(ativacao_.turno().turno_numero));
}

// The grid, the totals, "Total R$", the customer and the tele-delivery
// panel, after anything that may have changed the sale.
void Tfrmprinc::atualizar_venda()
{
    // The selected row is kept across the reload, clamped to the new size. For example, row 5 with
    // 3 rows left selects row 2, and no selection (-1) selects row 0.
    const int atual = dbgridprod->currentIndex().row();
    modelo_->recarregar();
    if (modelo_->rowCount() > 0)
        dbgridprod->selectRow(qBound(0, atual, modelo_->rowCount() - 1));
    if (!venda_)
        return;
    const sale::TotaisVenda& t = venda_->venda.totais();
    lbbruto->setText(QStringLiteral("Bruto R$ ") + dec2(t.bruto));
    lbdesconto->setText(QStringLiteral("Desconto R$ ") + dec2(t.desconto));
    lbliquido->setText(QStringLiteral("Líquido R$ ") + dec2(t.liquido));
    edtpgto->setText(dec2(t.aPagar));
    // A negative amount to pay is shown yellow on red.
    edtpgto->setStyleSheet(t.aPagar < 0 ? QStringLiteral("color: yellow; background: red")
                                        : QStringLiteral("color: black; background: white"));
    const sale::EstadoVenda& estado = venda_->estado;
    edtnomecliente->setText(estado.nomeCliente);
    // The open balance shows only when a customer with a positive code is set.
    edtvlcr->setText(estado.codigo_cliente() > 0 ? dec2(estado.valorVencimentos) : QString());
    // The layout is recomputed only when the panel's visibility actually changes, since the
    // tele-delivery panel takes room from the other controls.
    if (pntele->isVisibleTo(this) != estado.Venda_Tele_entrega) {
        pntele->setVisible(estado.Venda_Tele_entrega);
        aplicar_layout();
    }
    venda_->linha.mostrar();
    atualizar_operador();
}

// Only the code field and the grid have their own key maps; every other field shares the field
// map.
FocoTecla Tfrmprinc::foco_de(QObject* objeto) const
{
    if (objeto == edtref)
        return FocoTecla::Codigo;
    if (objeto == dbgridprod)
        return FocoTecla::Grade;
    return FocoTecla::Campo;
}

bool Tfrmprinc::eventFilter(QObject* watched, QEvent* event)
{
    // Until the sale exists, keys and focus get the default handling.
    if (!venda_)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true consumes the key, so the field never sees it.
        return tecla(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (watched != edtpgto)
            marca_edicao(static_cast<QWidget*>(watched), true);
        // The item line is told which field was entered or left, inside the guard because that may
        // read the data.
        protegido([this, watched] { venda_->linha.entrando(static_cast<QWidget*>(watched)); });
        break;
    case QEvent::FocusOut:
        if (watched != edtpgto)
            marca_edicao(static_cast<QWidget*>(watched), false);
        protegido([this, watched] { venda_->linha.saindo(static_cast<QWidget*>(watched)); });
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Tfrmprinc::tecla(QObject* campo, QKeyEvent* evento)
{
    const ComandoTecla c = comando_da_tecla(evento->key(), evento->modifiers(), foco_de(campo),
                                            venda_->config.modo_rapido());
    // A field key is consumed only when the code field or a numeric field used it; otherwise the
    // field edits it normally.
    if (c == ComandoTecla::Campo) {
        bool usada = false;
        protegido([&] {
            if (campo == edtref)
                usada = venda_->linha.tecla_no_codigo(evento);
            else if (campo == edtqtde || campo == edtvalor || campo == edtdescontop)
                usada = venda_->linha.tecla_numerica(static_cast<QLineEdit*>(campo), evento);
        });
        return usada;
    }
    // Every key mapped to a command is consumed, whatever the command did.
    protegido([&] { executar(c, static_cast<QWidget*>(campo)); });
    return true;
}

void Tfrmprinc::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window itself only when no field has the focus.
    if (venda_) {
        // With no field focused, the keys map as in the code field outside quick mode; resolving a
        // code needs the field, so that case and plain field keys go on to the window.
        const ComandoTecla c = comando_da_tecla(event->key(), event->modifiers(), FocoTecla::Codigo, false);
        if (c != ComandoTecla::Campo && c != ComandoTecla::ResolverCodigo) {
            comando(c);
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void Tfrmprinc::comando(ComandoTecla c)
{
    if (!venda_)
        return;
    // Commands from buttons and window keys run as if typed in the code field.
    protegido([&] { executar(c, edtref); });
}

void Tfrmprinc::protegido(const std::function<void()>& comando)
{
    // On a database error the screen is redrawn from the data, so it shows what was actually
    // stored.
    if (!guarda_erro_banco(alerts_, kErroBanco, comando))
        atualizar_venda();
}

qint64 Tfrmprinc::linha_da_grade() const
{
    // The model gives the `venda` row of the current grid line. `executar` treats 0 as no line.
    return modelo_->linha(dbgridprod->currentIndex().row());
}

void Tfrmprinc::executar(ComandoTecla c, QWidget* campo)
{
    LinhaDeItem& linha = venda_->linha;
    ComandosVenda& comandos = venda_->comandos;
    // Cases that return skip the redraw at the end; cases that break end in `atualizar_venda`.
    switch (c) {
    case ComandoTecla::Nenhum:
    case ComandoTecla::Campo:
        return;
    case ComandoTecla::ResolverCodigo:
        linha.resolver();
        return;
    case ComandoTecla::AvancarCampo:
        linha.avancar(campo);
        return;
    case ComandoTecla::FocoGrade:
        dbgridprod->setFocus();
        return;
    case ComandoTecla::LimparItem:
        linha.limpar();
        return;
    case ComandoTecla::EditarLinha:
        if (const qint64 atual = linha_da_grade())
            linha.editar(atual);
        return;
    case ComandoTecla::ExcluirLinha:
        if (const qint64 atual = linha_da_grade())
            comandos.excluir_linha(atual);
        break;
    case ComandoTecla::CampoAnterior:
        linha.vizinho(campo, -1);
        return;
    case ComandoTecla::CampoSeguinte:
        linha.vizinho(campo, +1);
        return;
    case ComandoTecla::Cliente:
        // The code field is cleared only when no item is in progress, since its text was then only
        // the customer's name or code.
        if (comandos.escolher_cliente(edtref->text()) && venda_->venda.item().codigo == 0)
            edtref->clear();
        break;
    case ComandoTecla::BalancaCampo:
        comandos.balanca();
        break;
    case ComandoTecla::Finalizar:
        // After a closed sale a new one starts, and the contingency warning is checked, since the
        // closing may have left an NFC-e pending.
        if (comandos.finalizar(edtref->text())) {
            nova_venda();
            verificar_contingencias();
        }
        break;
    case ComandoTecla::DadosVenda:
        comandos.dados_venda();
        break;
    case ComandoTecla::VendaServico:
        comandos.venda_servico();
        break;
    case ComandoTecla::TeleEntrega:
        comandos.alternar_tele_entrega();
        break;
    case ComandoTecla::MovimentosCaixa:
        janelas_.movimentos_caixa();
        return;
    case ComandoTecla::Utilitarios:
        switch (janelas_.utilitarios(venda_->comandos.venda_na_tela())) {
        // After TurnoEncerrado the window closes without a redraw; after ListaBaixada the emptied
        // sale starts over.
        case DesfechoUtilitarios::Nada: break;  // the sale's customer may have changed there
        case DesfechoUtilitarios::TurnoEncerrado:
            codigoSaida_ = kSaidaEncerrada;
            close();
            return;
        case DesfechoUtilitarios::ListaBaixada:
            comandos.lista_baixada();
            nova_venda();
            break;
        }
        break;
    case ComandoTecla::ConsultaPreco:
        // Price lookup toggles only in quick mode; elsewhere the operator is told that it is not
        // enabled.
        if (venda_->config.modo_rapido()) {
            linha.set_consulta_preco(!linha.consulta_preco());
        } else {
            alerts_.beep();
            alerts_.message(kConsultaPrecoNaoHabilitada);
        }
        return;
    case ComandoTecla::PreVendas:
    case ComandoTecla::Orcamentos:
        if (comandos.busca_pre_venda(c == ComandoTecla::Orcamentos))
            nova_venda();
        break;
    case ComandoTecla::Conferencia:
        if (comandos.conferencia())
            nova_venda();
        break;
    case ComandoTecla::Indisponivel:
        funcao_indisponivel(alerts_);
        return;
    case ComandoTecla::Vendedor:
        selecionar_vendedor();
        return;
    case ComandoTecla::RepetirVenda:
        comandos.repetir_venda(edtref->text());
        break;
    case ComandoTecla::LimparVenda:
        // When the operator declines to clear the sale, nothing changes and the screen is not
        // redrawn.
        if (!comandos.limpar_venda())
            return;
        nova_venda();
        break;
    }
    atualizar_venda();
}

// Resets only the item fields and the price lookup; the sale's own state is reset by ComandosVenda
// before it reports success.
void Tfrmprinc::nova_venda()
{
    venda_->linha.set_consulta_preco(false);
    venda_->linha.limpar();
}

void Tfrmprinc::verificar_contingencias()
{
    // Shows the warning button only while the sale windows report an NFC-e in contingency.
    protegido([this] { pncontingencia->setVisible(janelas_.nfce_em_contingencia()); });
}

void Tfrmprinc::selecionar_vendedor()
{
    data::OperatorSession* sessao = ativacao_.sessao();
    // The seller can be changed only once the operator is in and a session exists.
    if (!sessao || !ativacao_.entrou())
        return;
    QList<data::Funcionario> funcionarios;
    const auto lerFuncionarios = [&] { funcionarios = data::OperatorDirectory(dados_.shared()).por_nome(); };
    if (!guarda_erro_banco(alerts_, kErroBanco, lerFuncionarios))
        return;
    Tfrmbuscafunc frmbuscafunc(funcionarios, sessao->vendedor(), alerts_, this);
    frmbuscafunc.exec();
    // Closing the search without choosing leaves the seller unchanged.
    if (const std::optional<data::Funcionario> vendedor = frmbuscafunc.escolhido()) {
        sessao->set_vendedor(vendedor->codigo, vendedor->nome);
        atualizar_operador();
    }
}

void Tfrmprinc::closeEvent(QCloseEvent* event)
{
    log_.gravar_log(QStringLiteral("ENCERRADA A EXECUÇÃO DO MÓDULO"));
    // The grid's column layout is saved to the terminal's folder, and the constructor reads it
    // back on the next run.
    salvar_layout_grid(*dbgridprod->horizontalHeader(), VendaGridModel::campos(), arquivo_do_terminal(arquivo_grid()));
    QMainWindow::closeEvent(event);
}

} // namespace kv::app
