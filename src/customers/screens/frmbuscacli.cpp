/*
 * Searches the customer register in a modal window. `base_` holds every customer that the caller's
 * filter and the F10 filter let through, in `ordem_`, and a `ClientesModel` shows either that list
 * or a narrower one fetched for the search text. Keys pressed on the grid go to `tecla` or into
 * the read-only search field, and the field's `textChanged` drives `procurar`. Each action ends in
 * `recarregar`, which reads `base_` again and keeps the cursor on a given code. The grid header's
 * layout is loaded when the window is made and saved when it closes, in the terminal folder.
 */
#include "customers/screens/frmbuscacli.h"

#include "ui/funcao_indisponivel.h"
#include "ui/grid_layout_file.h"
#include "ui/guarda_erro_banco.h"
#include "customers/screens/clientes_model.h"
#include "customers/screens/frmavisocli.h"
#include "customers/screens/frmfiltro.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::customers {

namespace {

// The name of the header-layout file inside `ctx_.pasta_terminal`.
const QString kArquivoLayout = QStringLiteral("gridbuscaclikv.cnf");
// Customer code used as the starting row when the caller hands none. F2 refuses to alter it.
constexpr int kConsumidor = 1;

// Text for `lbordem`. `Nome` breaks out to the final return, so any unlisted value also reads
// "Nome".
QString nome_da_ordem(OrdemClientes ordem)
{
    switch (ordem) {
    case OrdemClientes::Codigo:
        return QStringLiteral("Código");
    case OrdemClientes::Cnpj:
        return QStringLiteral("CPF / CNPJ");
    case OrdemClientes::Nome:
        break;
    }
    return QStringLiteral("Nome");
}

QString endereco_da_pagina(const QString& pagina)
{
    if (pagina.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || pagina.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return pagina;
    return QStringLiteral("http://") + pagina;
}

} // namespace

// The window reports a choice only when it closed accepted with a current row. The alert for a
// customer marked `alerta` opens after this window has closed, on `parent`.
std::optional<int> Tfrmbuscacli::escolher(QWidget* parent, ContextoClientes& ctx, int codigoSelecionado,
                                          const std::optional<FiltroClientes>& filtro)
{
    Tfrmbuscacli janela(ctx, codigoSelecionado, filtro, parent);
    janela.exec();
    const auto escolhido = janela.escolhido();
    if (!escolhido)
        return std::nullopt;
    if (escolhido->alerta)
        Tfrmavisocli::avisar(parent, ctx, escolhido->codigo);
    return escolhido->codigo;
}

Tfrmbuscacli::Tfrmbuscacli(ContextoClientes& ctx, int codigo_cliente_selecionado,
                           std::optional<FiltroClientes> filtro, QWidget* parent)
    : KeyboardDialog(parent), ctx_(ctx), filtro_(std::move(filtro)), modelo_(new ClientesModel(this))
{
    setObjectName(QStringLiteral("frmbuscacli"));
    setWindowTitle(QStringLiteral("Pesquisa no Cadastro de Clientes"));

    edtprocura = new QLineEdit(this);
    edtprocura->setObjectName(QStringLiteral("edtprocura"));
    edtprocura->setReadOnly(true);
    edtprocura->setFocusPolicy(Qt::NoFocus);
    lbordem = new QLabel(this);
    lbordem->setObjectName(QStringLiteral("lbordem"));

    dbgridcli = new QTableView(this);
    dbgridcli->setObjectName(QStringLiteral("dbgridcli"));
    dbgridcli->setModel(modelo_);
    dbgridcli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridcli->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridcli->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridcli->verticalHeader()->hide();
    dbgridcli->horizontalHeader()->setSectionsMovable(true);
    dbgridcli->installEventFilter(this);
    connect(dbgridcli, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(edtprocura, &QLineEdit::textChanged, this, &Tfrmbuscacli::procurar);

    // Makes a button that never takes focus or becomes the default, so the grid keeps the keys.
    // `acao` may be a member function or a lambda.
    const auto botao = [this](const QString& caption, const char* name, auto acao) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        made->setFocusPolicy(Qt::NoFocus);
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, acao);
        return made;
    };
    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar por"), this));
    procura->addWidget(edtprocura, 1);
    procura->addWidget(lbordem);
    procura->addWidget(botao(QStringLiteral("Página da internet"), "btpagina", &Tfrmbuscacli::btpaginaClick));

    auto* comandos = new QGridLayout;
    comandos->addWidget(botao(QStringLiteral("INS - Novo"), "btnovo", &Tfrmbuscacli::btnovoClick), 0, 0);
    comandos->addWidget(botao(QStringLiteral("F2 - Alterar"), "btalterar", &Tfrmbuscacli::btalterarClick), 0, 1);
    comandos->addWidget(botao(QStringLiteral("F3 - Historico"), "bthistorico", &Tfrmbuscacli::bthistoricoClick), 0, 2);
    comandos->addWidget(botao(QStringLiteral("F10 - Filtragem"), "btfiltrar", &Tfrmbuscacli::btfiltrarClick), 0, 3);
    comandos->addWidget(botao(QStringLiteral("F11 - Desfiltrar"), "btdesfiltrar", &Tfrmbuscacli::btdesfiltrarClick),
                        0, 4);
    comandos->addWidget(new QLabel(QStringLiteral("Ordenação"), this), 1, 0);
    comandos->addWidget(botao(QStringLiteral("F7 - Código"), "btcodigo", [this] { ordenar(OrdemClientes::Codigo); }),
                        1, 1);
    comandos->addWidget(botao(QStringLiteral("F8 - Nome"), "btnome", [this] { ordenar(OrdemClientes::Nome); }), 1, 2);
    comandos->addWidget(botao(QStringLiteral("F9 - CPF / CNPJ"), "btcnpj", [this] { ordenar(OrdemClientes::Cnpj); }),
                        1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(procura);
    layout->addWidget(dbgridcli, 1);
    layout->addLayout(comandos);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    resize(900, 560);

    lbordem->setText(nome_da_ordem(ordem_));
    // A code of 0 or less starts the list on customer 1.
    recarregar(codigo_cliente_selecionado > 0 ? codigo_cliente_selecionado : kConsumidor);
    // The saved header layout is applied only when the terminal folder is known.
    if (!arquivo_layout().isEmpty())
        app::carregar_layout_grid(*dbgridcli->horizontalHeader(), ClientesModel::campos(), arquivo_layout());
    dbgridcli->setFocus();
}

Tfrmbuscacli::~Tfrmbuscacli() = default;

// Enter and a double click accept; Esc and every other close give nothing.
std::optional<ClienteLista> Tfrmbuscacli::escolhido() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return atual();
}

std::optional<ClienteLista> Tfrmbuscacli::atual() const
{
    const int linha = dbgridcli->currentIndex().row();
    if (linha < 0 || linha >= modelo_->rowCount())
        return std::nullopt;
    return modelo_->clientes()[static_cast<std::size_t>(linha)];
}

int Tfrmbuscacli::codigo_atual() const
{
    const auto cliente = atual();
    return cliente ? cliente->codigo : 0;
}

// Rows out of range are ignored. The current column is kept, or column 0 when there is no current
// index.
void Tfrmbuscacli::posicionar(int linha)
{
    if (linha < 0 || linha >= modelo_->rowCount())
        return;
    const int coluna = qMax(0, dbgridcli->currentIndex().column());
    dbgridcli->setCurrentIndex(modelo_->index(linha, coluna));
    dbgridcli->scrollTo(dbgridcli->currentIndex());
}

// The caller's filter, or an empty one, combined with the F10 filter.
FiltroClientes Tfrmbuscacli::filtro_base() const
{
    return filtro_.value_or(FiltroClientes{}).e(filtroCadastro_);
}

// The cursor goes to the last row whose code equals `posicionarEm`, or to row 0 when none does.
void Tfrmbuscacli::mostrar(std::vector<ClienteLista> clientes, int posicionarEm)
{
    modelo_->definir(std::move(clientes));
    int linha = 0;
    const auto& lista = modelo_->clientes();
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (lista[i].codigo == posicionarEm)
            linha = static_cast<int>(i);
    }
    posicionar(linha);
}

// If some customer in `base_` starts with the text, or the text is empty, `base_` is shown.
// Otherwise the database is queried again with the text filter added. With "ANA" and "BRUNO" in
// `base_`, "BR" shows `base_`, while "ZE" runs the query and sets `filtradoPorTexto_`.
void Tfrmbuscacli::mostrar_conforme_texto(int posicionarEm)
{
    const QString texto = edtprocura->text();
    filtradoPorTexto_ = !texto.isEmpty() && primeiro_que_comeca(base_, texto) < 0;
    if (!filtradoPorTexto_) {
        mostrar(base_, posicionarEm);
        return;
    }
    // Every caller runs this inside `guarda_erro_banco`, so a failing query is reported rather
    // than leaving the window.
    mostrar(lista_clientes(ctx_.shared, filtro_base().e(filtro_texto(texto, ctx_.shared.dialect())), ordem_),
            posicionarEm);
}

void Tfrmbuscacli::recarregar(int posicionarEm)
{
    app::guarda_erro_banco(ctx_.alerts, [&] {
        base_ = lista_clientes(ctx_.shared, filtro_base(), ordem_);
        mostrar_conforme_texto(posicionarEm);
    });
}

// A prefix match in `base_` only moves the cursor. Because `linha` indexes `base_`, a grid showing
// text results is refilled with `base_` first. An empty text or no match re-runs the text logic
// and keeps the current customer.
void Tfrmbuscacli::procurar(const QString& texto)
{
    const int linha = primeiro_que_comeca(base_, texto);
    if (texto.isEmpty() || linha < 0) {
        app::guarda_erro_banco(ctx_.alerts, [&] { mostrar_conforme_texto(codigo_atual()); });
        return;
    }
    if (filtradoPorTexto_) {
        filtradoPorTexto_ = false;
        mostrar(base_, 0);
    }
    posicionar(linha);
}

// The list is reread in the new order with the same customer kept current.
void Tfrmbuscacli::ordenar(OrdemClientes ordem)
{
    ordem_ = ordem;
    lbordem->setText(nome_da_ordem(ordem));
    recarregar(codigo_atual());
}

// The access check comes before the hook. The list is reread on the new customer's code when the
// hook returns one, otherwise on the current customer.
void Tfrmbuscacli::btnovoClick()
{
    if (!ctx_.sessao.verifica_acesso(data::codigo_acesso::CadastroCliente)) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Usuário não autorizado a realizar a a operação !"));
        return;
    }
    if (!ctx_.novoCliente) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    const std::optional<int> novo = ctx_.novoCliente(this);
    recarregar(novo.value_or(codigo_atual()));
}

// The order of checks is: no row does nothing, customer 1 is refused, then access, then the hook.
// Afterwards the list is reread on the same code so the edits show.
void Tfrmbuscacli::btalterarClick()
{
    const int codigo = codigo_atual();
    if (codigo <= 0)
        return;
    if (codigo == kConsumidor) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("O consumifor não pode ser alterado !"));
        return;
    }
    if (!ctx_.sessao.verifica_acesso(data::codigo_acesso::CadastroCliente)) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Usuário não autorizado a realizar a a operação !(200)"));
        return;
    }
    if (!ctx_.alterarCliente) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    ctx_.alterarCliente(this, codigo);
    recarregar(codigo);
}

// Does nothing when no row is current or the hook is unset.
void Tfrmbuscacli::bthistoricoClick()
{
    const int codigo = codigo_atual();
    if (codigo > 0 && ctx_.historicoCliente)
        ctx_.historicoCliente(this, codigo);
}

void Tfrmbuscacli::btfiltrarClick()
{
    // The dialog starts from the previous F10 fields. A cancelled dialog leaves both the fields
    // and the filter as they were.
    const auto campos = Tfrmfiltro::filtrar(this, camposFiltro_);
    if (!campos)
        return;
    camposFiltro_ = *campos;
    filtroCadastro_ = filtro_cadastro(camposFiltro_, ctx_.shared.dialect());
    recarregar(codigo_atual());
}

void Tfrmbuscacli::btdesfiltrarClick()
{
    camposFiltro_ = {};
    filtroCadastro_ = {};
    const int manter = codigo_atual();
    // Signals are blocked so that clearing the field does not run `procurar` and its query before
    // the filters are reread. `recarregar` then sees an empty text and shows `base_`.
    edtprocura->blockSignals(true);
    edtprocura->clear();
    edtprocura->blockSignals(false);
    recarregar(manter);
}

void Tfrmbuscacli::btpaginaClick()
{
    const auto cliente = atual();
    const QString pagina = cliente ? cliente->pagina.trimmed() : QString();
    if (pagina.isEmpty()) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("O cliente selecionado não possui página para navegar !"));
        return;
    }
    // Opens `ctx_.navegador` with the customer's address as its only argument, using the trimmed
    // page text.
    if (!ctx_.launcher.open({ctx_.navegador, {endereco_da_pagina(pagina)}, {}})) {
        ctx_.alerts.beep();
        ctx_.alerts.message(QStringLiteral("Não foi possível abrir a página do cliente !"));
    }
}

// Returns true when the key was handled. Backspace drops the last search character, and nothing
// happens when the text is empty.
bool Tfrmbuscacli::tecla(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Insert:
        btnovoClick();
        return true;
    case Qt::Key_F2:
        btalterarClick();
        return true;
    case Qt::Key_F3:
        bthistoricoClick();
        return true;
    case Qt::Key_F7:
        ordenar(OrdemClientes::Codigo);
        return true;
    case Qt::Key_F8:
        ordenar(OrdemClientes::Nome);
        return true;
    case Qt::Key_F9:
        ordenar(OrdemClientes::Cnpj);
        return true;
    case Qt::Key_F10:
        btfiltrarClick();
        return true;
    case Qt::Key_F11:
        btdesfiltrarClick();
        return true;
    case Qt::Key_Backspace:
        edtprocura->setText(edtprocura->text().chopped(qMin<qsizetype>(1, edtprocura->text().size())));
        return true;
    default:
        return false;
    }
}

// Only key presses on the grid are taken. Command keys go to `tecla` first. Then a single
// character with code 32 to 122 and no Ctrl is added in upper case ("a" gives "A"), so characters
// above 'z' are never added.
bool Tfrmbuscacli::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != dbgridcli || event->type() != QEvent::KeyPress)
        return KeyboardDialog::eventFilter(watched, event);
    const auto* pressionada = static_cast<QKeyEvent*>(event);
    if (tecla(pressionada->key()))
        return true;
    const QString texto = pressionada->text();
    if (texto.size() == 1 && texto[0].unicode() >= 32 && texto[0].unicode() <= 122
        && !(pressionada->modifiers() & Qt::ControlModifier)) {
        edtprocura->setText(edtprocura->text() + texto.toUpper());
        return true;
    }
    return KeyboardDialog::eventFilter(watched, event);
}

// The header layout is saved on every close, accepted or not, before the base class finishes
// closing.
void Tfrmbuscacli::done(int result)
{
    if (!arquivo_layout().isEmpty())
        app::salvar_layout_grid(*dbgridcli->horizontalHeader(), ClientesModel::campos(), arquivo_layout());
    KeyboardDialog::done(result);
}

QString Tfrmbuscacli::arquivo_layout() const
{
    // Empty when the terminal folder is unknown, which turns off both loading and saving of the
    // layout.
    return ctx_.pasta_terminal.isEmpty() ? QString() : QDir(ctx_.pasta_terminal).filePath(kArquivoLayout);
}

} // namespace kv::customers
