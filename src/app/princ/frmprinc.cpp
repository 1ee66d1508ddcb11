#include "app/princ/frmprinc.h"

#include "app/windows/grid_layout_file.h"
#include "app/princ/venda_grid_model.h"
#include "app/security/employee_list.h"
#include "app/security/frmbuscafunc.h"
#include "app/windows/cores_titulo.h"
#include "data/db_error.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::app {

namespace {

QLineEdit* campo(QWidget* dono, const char* nome, bool somenteLeitura = false)
{
    auto* feito = new QLineEdit(dono);
    feito->setObjectName(QLatin1String(nome));
    feito->setReadOnly(somenteLeitura);
    return feito;
}

// A caption above its field, as the item line and the footer show them.
QWidget* rotulado(QWidget* dono, QLabel* rotulo, QWidget* campo)
{
    auto* caixa = new QWidget(dono);
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(rotulo);
    layout->addWidget(campo);
    return caixa;
}

QWidget* rotulado(QWidget* dono, const QString& texto, QWidget* campo)
{
    return rotulado(dono, new QLabel(texto, dono), campo);
}

} // namespace

Tfrmprinc::Tfrmprinc(AtivacaoTerminal& ativacao, data::DataModule& dados, platform::Alerts& alerts, KvLog& log,
                     QWidget* parent)
    : QMainWindow(parent), ativacao_(ativacao), dados_(dados), alerts_(alerts), log_(log),
      modelo_(new VendaGridModel(dados.local(), this))
{
    setObjectName(QStringLiteral("frmprinc"));
    montarTela();
    carregarLayoutGrid();
}

Tfrmprinc::~Tfrmprinc() = default;

QString Tfrmprinc::arquivoDoTerminal(const QString& nome) const
{
    return QDir(dados_.terminalFolder()).filePath(nome);
}

void Tfrmprinc::montarTela()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    pntitulo = new QFrame(central);
    pntitulo->setObjectName(QStringLiteral("pntitulo"));
    pntitulo->setAutoFillBackground(true);
    lbtitulo = new QLabel(pntitulo);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    QFont fonteTitulo = lbtitulo->font();
    fonteTitulo.setPointSize(fonteTitulo.pointSize() + 8);
    fonteTitulo.setBold(true);
    lbtitulo->setFont(fonteTitulo);
    auto* layoutTitulo = new QHBoxLayout(pntitulo);
    layoutTitulo->addWidget(lbtitulo);

    edtref = campo(central, "edtref");
    edtdescricao = campo(central, "edtdescricao", true);
    edtun = campo(central, "edtun");
    edtqtde = campo(central, "edtqtde");
    edtvalor = campo(central, "edtvalor", true);
    edtdescontop = campo(central, "edtdescontop");
    edtsubtotal = campo(central, "edtsubtotal", true);
    lbdescontop = new QLabel(QStringLiteral("Desc. %"), central);
    lbdescontop->setObjectName(QStringLiteral("lbdescontop"));
    edtun->setMaximumWidth(50);
    auto* itens = new QHBoxLayout;
    itens->addWidget(rotulado(central, QStringLiteral("Código / Barras"), edtref), 2);
    itens->addWidget(rotulado(central, QStringLiteral("Descrição do produto"), edtdescricao), 5);
    itens->addWidget(rotulado(central, QStringLiteral("Un"), edtun));
    itens->addWidget(rotulado(central, QStringLiteral("Qtde"), edtqtde), 1);
    itens->addWidget(rotulado(central, QStringLiteral("Valor unit. R$"), edtvalor), 1);
    itens->addWidget(rotulado(central, lbdescontop, edtdescontop), 1);
    itens->addWidget(rotulado(central, QStringLiteral("Total R$"), edtsubtotal), 1);

    dbgridprod = new QTableView(central);
    dbgridprod->setObjectName(QStringLiteral("dbgridprod"));
    dbgridprod->setModel(modelo_);
    dbgridprod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridprod->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridprod->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridprod->verticalHeader()->hide();
    dbgridprod->horizontalHeader()->setSectionsMovable(true);

    edtnomecliente = campo(central, "edtnomecliente", true);
    edtvlcr = campo(central, "edtvlcr", true);
    edtpgto = campo(central, "edtpgto", true);
    edtvlcr->setAlignment(Qt::AlignRight);
    edtpgto->setAlignment(Qt::AlignRight);
    QFont fonteTotal = edtpgto->font();
    fonteTotal.setPointSize(fonteTotal.pointSize() + 10);
    fonteTotal.setBold(true);
    edtpgto->setFont(fonteTotal);
    edtpgto->setStyleSheet(QStringLiteral("color: black; background: white"));
    lboperador = new QLabel(central);
    lboperador->setObjectName(QStringLiteral("lboperador"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulado(central, QStringLiteral("F2 - Cliente"), edtnomecliente), 4);
    rodape->addWidget(rotulado(central, QStringLiteral("Vencimentos R$"), edtvlcr), 1);
    rodape->addWidget(rotulado(central, QStringLiteral("Total R$"), edtpgto), 2);

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(pntitulo);
    layout->addLayout(itens);
    layout->addWidget(dbgridprod, 1);
    layout->addLayout(rodape);
    layout->addWidget(lboperador);

    auto* barra = addToolBar(QStringLiteral("Comandos"));
    barra->setObjectName(QStringLiteral("tbcomandos"));
    barra->setMovable(false);
    btbuscafunc = new QToolButton(barra);
    btbuscafunc->setObjectName(QStringLiteral("btbuscafunc"));
    btbuscafunc->setText(QStringLiteral("F12 - Vendedor"));
    btbuscafunc->setToolTip(QStringLiteral("F12 - Selecionar vendedor para a operação"));
    btbuscafunc->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(btbuscafunc);
    connect(btbuscafunc, &QToolButton::clicked, this, &Tfrmprinc::selecionarVendedor);

    edtpgto->setText(QStringLiteral("0,00"));
    resize(1024, 700);
}

void Tfrmprinc::aplicarCores()
{
    const CoresTitulo cores = ler_cores_titulo(arquivoDoTerminal(arquivoCores()));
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
    if (ativando_ || codigoSaida_ != 0)
        return;
    ativando_ = true;
    const bool primeira = !ativacao_.entrou();
    AtivacaoTerminal::Resultado resultado = AtivacaoTerminal::Resultado::EncerrarPrograma;
    aplicarCores();
    try {
        resultado = ativacao_.ativar();
    } catch (const data::DbError& erro) {
        alerts_.beep();
        alerts_.messageDetail(QStringLiteral("Erro ao acessar o banco de dados !"), erro.message());
    }
    ativando_ = false;
    switch (resultado) {
    case AtivacaoTerminal::Resultado::Pronta:
        aplicarAtivacao();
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

void Tfrmprinc::aplicarAtivacao()
{
    const ConfiguracaoTerminal& configuracao = ativacao_.configuracao();
    setWindowTitle(ativacao_.titulo());
    lbtitulo->setText(ativacao_.titulo());
    modelo_->recarregar();
    const std::optional<ClienteVenda>& cliente = ativacao_.cliente_venda();
    edtnomecliente->setText(cliente ? cliente->nome : QString());
    const bool comDesconto = configuracao.formaoperacao == 0;
    lbdescontop->setVisible(comDesconto);
    edtdescontop->setVisible(comDesconto);
    edtvalor->setReadOnly(!configuracao.editar_valor_venda);
    atualizarOperador();
    edtref->setFocus();
}

void Tfrmprinc::atualizarOperador()
{
    const data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao)
        return;
    lboperador->setText(QStringLiteral("Vendedor: %1 - %2    Turno: %3")
                            .arg(sessao->vendedor())
                            .arg(sessao->nomeVendedor())
                            .arg(ativacao_.turno().turno_numero));
}

void Tfrmprinc::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12 && !dbgridprod->hasFocus()) {
        selecionarVendedor();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Tfrmprinc::selecionarVendedor()
{
    data::OperatorSession* sessao = ativacao_.sessao();
    if (!sessao || !ativacao_.entrou())
        return;
    QList<data::Funcionario> funcionarios;
    try {
        funcionarios = funcionarios_por_nome(dados_.shared());
    } catch (const data::DbError& erro) {
        alerts_.beep();
        alerts_.messageDetail(QStringLiteral("Erro ao acessar o banco de dados !"), erro.message());
        return;
    }
    Tfrmbuscafunc frmbuscafunc(funcionarios, sessao->vendedor(), alerts_, this);
    frmbuscafunc.exec();
    if (const std::optional<data::Funcionario> vendedor = frmbuscafunc.escolhido()) {
        sessao->setVendedor(vendedor->codigo, vendedor->nome);
        atualizarOperador();
    }
}

void Tfrmprinc::carregarLayoutGrid()
{
    const std::optional<QList<ColunaGrid>> layout = ler_layout_grid(arquivoDoTerminal(arquivoGrid()));
    if (!layout)
        return;
    QHeaderView* cabecalho = dbgridprod->horizontalHeader();
    int posicao = 0;
    for (const ColunaGrid& coluna : *layout) {
        int logica = -1;
        for (int i = 0; i < modelo_->columnCount(); ++i) {
            if (VendaGridModel::campo(i) == coluna.campo)
                logica = i;
        }
        if (logica < 0)
            continue;
        cabecalho->moveSection(cabecalho->visualIndex(logica), posicao++);
        cabecalho->resizeSection(logica, qBound(10, coluna.largura, 2000));
    }
}

void Tfrmprinc::salvarLayoutGrid()
{
    const QHeaderView* cabecalho = dbgridprod->horizontalHeader();
    QList<ColunaGrid> colunas;
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        const int logica = cabecalho->logicalIndex(visual);
        colunas.append({VendaGridModel::campo(logica), cabecalho->sectionSize(logica)});
    }
    gravar_layout_grid(arquivoDoTerminal(arquivoGrid()), colunas);
}

void Tfrmprinc::closeEvent(QCloseEvent* event)
{
    log_.gravar_log(QStringLiteral("ENCERRADA A EXECUÇÃO DO MÓDULO"));
    salvarLayoutGrid();
    QMainWindow::closeEvent(event);
}

} // namespace kv::app
