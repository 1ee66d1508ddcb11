/*
 * Builds the sale-closing dialog and connects the operator's keys and clicks to the Pagamento
 * engine it owns. Each action runs inside seguro, which shows an engine error instead of letting
 * it escape. The action asks pagamento_ for a change, then mostrar() copies the engine's fields,
 * people, instalment panel and recorded lines back into the widgets. Finally focar() moves the
 * focus to the Proximo value the engine returned. Keys come in through eventFilter on the walkable
 * fields and the two closing buttons, or through keyPressEvent on the dialog. terminar accepts the
 * dialog unless the engine refused the closing.
 */
#include "closing/screens/frmfimg.h"

#include "ui/campos_entrada.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"
#include "core/numbers.h"
#include "core/rounding.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::closing {

namespace {

// Buttons built here never take the focus and are never auto-default, so Enter typed in a field
// cannot press one of them. montar_tela later gives the two closing buttons a strong focus again.
QPushButton* botao(const QString& legenda, const char* nome, QWidget* parent)
{
    auto* b = new QPushButton(legenda, parent);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// Both the main Return key and the keypad Enter count as Enter.
bool enter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

// The order of steps matters. setText on edtid emits textChanged, so the identifier reaches the
// engine through set_identificador before ativar runs. mostrar fills the widgets before focar
// selects the text of the field it focuses.
Tfrmfimg::Tfrmfimg(ServicosPagamento servicos, ConfiguracaoPagamento configuracao, GanchosPagamento ganchos,
                   const sale::ArgumentosPagamento& argumentos, QWidget* parent)
    : QDialog(parent), pagamento_(servicos, std::move(configuracao), std::move(ganchos))
{
    setWindowTitle(QStringLiteral("Fechamento de venda"));
    setModal(true);
    montar_tela();
    // The identifier is cut to 13 characters to match the field's setMaxLength, and is upper-cased
    // like typed text.
    edtid->setText(argumentos.identificacao.left(13).toUpper());
    const Proximo inicio = pagamento_.ativar(argumentos);
    lbtitulo->setText(titulo_operacao(argumentos.tipo_operacao));
    montar_planos_rapidos();
    const bool preVenda = pagamento_.configuracao().prevenda;
    // In pre-sale mode the payment field is disabled, so focar(Proximo::Pagamento) leaves the
    // focus where it is.
    edtpgto->setEnabled(!preVenda);
    // btfim is hidden when the engine launches pre-sales. btfimClick checks that state, so F12
    // does nothing then.
    btfim->setVisible(!pagamento_.lancar_pre_venda());
    if (!pagamento_.guarda_pre_venda())
        app::botao_indisponivel(*btprevenda);
    if (!pagamento_.guarda_orcamento())
        app::botao_indisponivel(*btorcamento);
    edtvltotal->setReadOnly(!pagamento_.total_editavel());
    // NoFocus also makes mover_foco skip a read-only total when it walks with Enter, Up or Down.
    edtvltotal->setFocusPolicy(pagamento_.total_editavel() ? Qt::StrongFocus : Qt::NoFocus);
    mostrar();
    focar(inicio);
}

bool Tfrmfimg::executar(ServicosPagamento servicos, GanchosPagamento ganchos, const sale::ArgumentosPagamento& argumentos,
                        QWidget* parent)
{
    // The settings are read again from servicos.local on every call. The dialog lives on the stack
    // and exec blocks until accept or reject.
    Tfrmfimg frmfimg(servicos, le_configuracao_pagamento(servicos.local), std::move(ganchos), argumentos, parent);
    return frmfimg.exec() == QDialog::Accepted;
}

void Tfrmfimg::montar_tela()
{
    lbtitulo = new QLabel(this);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    edtvenda = app::campo_valor("edtvenda", this, true);
    edtminimo = app::campo_valor("edtminimo", this, true);
    edtvldesconto_prod = app::campo_valor("edtvldesconto_prod", this, true);
    edtvljuros = app::campo_valor("edtvljuros", this, true);
    edtvldesconto = app::campo_valor("edtvldesconto", this, true);
    edtvlserv = app::campo_valor("edtvlserv", this, true);
    edtdesconto = app::campo_valor("edtdesconto", this, true);
    edtvlarredondamento = app::campo_valor("edtvlarredondamento", this, true);
    edtvltotal = app::campo_valor("edtvltotal", this);
    edtpgto = app::campo_valor("edtpgto", this);
    edtformapgto = app::campo_livre("edtformapgto", this);
    edtformapgto->setReadOnly(true);
    edtpagamento = app::campo_valor("edtpagamento", this, true);
    edttroco = app::campo_valor("edttroco", this, true);
    edtvlvale = app::campo_valor("edtvlvale", this, true);
    edtcodigocliente = app::campo_digitos("edtcodigocliente", this);
    edtnomecliente = app::campo_leitura("edtnomecliente", this);
    edtvendedor = app::campo_digitos("edtvendedor", this);
    edtnomevendedor = app::campo_leitura("edtnomevendedor", this);
    // Names and forms stay whole: the window grows for them rather than cut
    // them ("FERREIRA" for a customer's whole name).
    const int largura_nome = fontMetrics().horizontalAdvance(QString(36, u'N'));
    for (QLineEdit* nome : {edtnomecliente, edtnomevendedor})
        nome->setMinimumWidth(largura_nome);
    // The payment form's field gets half the width reserved for names.
    edtformapgto->setMinimumWidth(largura_nome / 2);
    // The sale's sums too: a total shown without its first digits reads as
    // another amount.
    const int largura_valor = fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 16;
    for (QLineEdit* valor : {edtvenda, edtminimo, edtvldesconto_prod, edtvljuros, edtvldesconto, edtvlserv, edtdesconto,
                             edtvlarredondamento, edtvltotal})
        valor->setMinimumWidth(largura_valor);
    edtid = app::campo_livre("edtid", this);
    edtid->setMaxLength(13);
    // textEdited fires only for the operator's typing, not for setText. Upper-casing here
    // therefore triggers no second edit, while textChanged still forwards the final text to the
    // engine.
    connect(edtid, &QLineEdit::textEdited, this, [this](const QString& t) { edtid->setText(t.toUpper()); });
    connect(edtid, &QLineEdit::textChanged, this, [this](const QString& t) { pagamento_.set_identificador(t); });
    // The identifier shows only in pre-sale mode. mover_foco skips hidden fields, so Enter and the
    // arrows never stop on it otherwise.
    edtid->setVisible(pagamento_.configuracao().prevenda);

    auto* valores = new QFormLayout;
    valores->addRow(QStringLiteral("Vlr bruto R$"), edtvenda);
    valores->addRow(QStringLiteral("Valor mínimoR$"), edtminimo);
    valores->addRow(QStringLiteral("Descontos em produtos R$"), edtvldesconto_prod);
    valores->addRow(QStringLiteral("Encargos R$"), edtvljuros);
    valores->addRow(QStringLiteral("Total de descontos R$"), edtvldesconto);
    valores->addRow(QStringLiteral("Serviços adicionais R$"), edtvlserv);
    valores->addRow(QStringLiteral("Percentual de desconto %"), edtdesconto);
    valores->addRow(QStringLiteral("Arredondamento R$"), edtvlarredondamento);
    valores->addRow(QStringLiteral("Total a pagar R$"), edtvltotal);

    auto* pagamentos = new QFormLayout;
    pagamentos->addRow(QStringLiteral("Identificador"), edtid);
    pagamentos->addRow(QStringLiteral("Cliente"), edtcodigocliente);
    pagamentos->addRow(QString(), edtnomecliente);
    pagamentos->addRow(QStringLiteral("Vendedor"), edtvendedor);
    pagamentos->addRow(QString(), edtnomevendedor);
    pagamentos->addRow(QStringLiteral("Valor R$"), edtpgto);
    pagamentos->addRow(QStringLiteral("Forma"), edtformapgto);
    pagamentos->addRow(QStringLiteral("Pagamentos R$"), edtpagamento);
    pagamentos->addRow(QStringLiteral("Troco R$"), edttroco);
    pagamentos->addRow(QStringLiteral("Vale R$"), edtvlvale);

    // The instalment fields stay hidden until the engine's painel().visivel turns true; mostrar
    // shows or hides the frame on every refresh.
    painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("painel"));
    edtjuro = app::campo_valor("edtjuro", painel);
    edtdesdobra = app::campo_digitos("edtdesdobra", painel);
    edtqtde = app::campo_digitos("edtqtde", painel);
    edtperiodo = app::campo_digitos("edtperiodo", painel);
    edtpartida = app::campo_digitos("edtpartida", painel);
    auto* camposPainel = new QFormLayout(painel);
    camposPainel->addRow(QStringLiteral("Juros %"), edtjuro);
    camposPainel->addRow(QStringLiteral("Parcelamento"), edtdesdobra);
    camposPainel->addRow(QStringLiteral("Qtde"), edtqtde);
    camposPainel->addRow(QStringLiteral("Prazo"), edtperiodo);
    camposPainel->addRow(QStringLiteral("Início"), edtpartida);
    painel->hide();

    dbgridpgto = new QTableWidget(0, 3, this);
    dbgridpgto->setObjectName(QStringLiteral("dbgridpgto"));
    dbgridpgto->setHorizontalHeaderLabels({QStringLiteral("Forma"), QStringLiteral("Valor"),
                                           QStringLiteral("Vencimento")});
    dbgridpgto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridpgto->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridpgto->setFocusPolicy(Qt::NoFocus);
    dbgridpgto->horizontalHeader()->setStretchLastSection(true);
    // Column 0 of each row carries the line's rowid under Qt::UserRole, set by mostrar_linhas. A
    // double-click sends that rowid to novo_vencimento so the engine can change that line's due
    // date.
    connect(dbgridpgto, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        seguro([this, row] {
            pagamento_.novo_vencimento(dbgridpgto->item(row, 0)->data(Qt::UserRole).toLongLong());
            mostrar();
        });
    });

    cbvale = new QCheckBox(QStringLiteral("F8 - Processar troco como vale"), this);
    cbvale->setObjectName(QStringLiteral("cbvale"));
    cbvale->setFocusPolicy(Qt::NoFocus);
    // clicked fires only on the operator's click. The setChecked call in mostrar does not emit it,
    // so refreshing the box never calls set_vale again.
    connect(cbvale, &QCheckBox::clicked, this, [this](bool marcado) {
        seguro([this, marcado] {
            pagamento_.set_vale(marcado);
            mostrar();
        });
    });

    pnparcelamento = new QFrame(this);
    pnparcelamento->setObjectName(QStringLiteral("pnparcelamento"));
    auto* planos = new QGridLayout(pnparcelamento);
    // The quick-plan buttons are laid out five per row. For example i = 6 becomes btforma_7 at row
    // 1, column 1. All 15 start hidden until montar_planos_rapidos gives them a plan.
    for (std::size_t i = 0; i < btforma.size(); ++i) {
        const QByteArray nome = "btforma_" + QByteArray::number(int(i) + 1);
        btforma[i] = botao(QString(), nome.constData(), pnparcelamento);
        btforma[i]->hide();
        planos->addWidget(btforma[i], int(i) / 5, int(i) % 5);
        connect(btforma[i], &QPushButton::clicked, this, [this, i] {
            seguro([this, i] {
                // The plan code comes from the "codigo" property that montar_planos_rapidos stored
                // on the button.
                const Proximo proximo = pagamento_.plano_rapido(btforma[i]->property("codigo").toInt());
                mostrar();
                focar(proximo);
            });
        });
    }

    auto* comandos = new QHBoxLayout;
    QPushButton* btdados = botao(QStringLiteral("F2 - Dados"), "btdados", this);
    btorcamento = botao(QStringLiteral("F3 - Orçamento"), "btorcamento", this);
    QPushButton* btdescontos = botao(QStringLiteral("F5 - Descontos"), "btdescontos", this);
    btprevenda = botao(QStringLiteral("F11 - Pré Venda"), "btprevenda", this);
    btfim = botao(QStringLiteral("F12 - Fim"), "btfim", this);
    QPushButton* btdesistir = botao(QStringLiteral("ESC - Desistir"), "btdesistir", this);
    // The button "Tele Entrega" exists only in name: hidden and disabled.
    QPushButton* bttele = botao(QStringLiteral("Tele Entrega"), "bttele", this);
    bttele->hide();
    bttele->setEnabled(false);
    for (QPushButton* b : {btdados, btorcamento, btdescontos, btprevenda, btfim, btdesistir})
        comandos->addWidget(b);
    for (QPushButton* b : {btfim, btprevenda}) {
        // The closing buttons take the focus so that Enter presses them; the
        // one focused shows a larger caption.
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
    }
    connect(btdados, &QPushButton::clicked, this, &Tfrmfimg::btdadosClick);
    connect(btorcamento, &QPushButton::clicked, this, &Tfrmfimg::btorcamentoClick);
    connect(btdescontos, &QPushButton::clicked, this, &Tfrmfimg::btdescontosClick);
    connect(btprevenda, &QPushButton::clicked, this, &Tfrmfimg::btprevendaClick);
    connect(btfim, &QPushButton::clicked, this, &Tfrmfimg::btfimClick);
    connect(btdesistir, &QPushButton::clicked, this, &Tfrmfimg::desistir);

    // This is the order Enter, Up and Down walk for the main fields. The panel fields have a list
    // of their own, so a walk never crosses from one list into the other.
    ordem_ = {edtid, edtcodigocliente, edtvendedor, edtvltotal, edtpgto};
    ordemPainel_ = {edtjuro, edtdesdobra, edtqtde, edtperiodo, edtpartida};
    for (QLineEdit* e : ordem_ + ordemPainel_)
        e->installEventFilter(this);
    // The read-only form field is filtered but is not in either walk order: its keys only open the
    // form chooser, in tratar_tecla.
    edtformapgto->installEventFilter(this);

    auto* colunas = new QHBoxLayout;
    colunas->addLayout(valores);
    colunas->addLayout(pagamentos);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtitulo);
    layout->addLayout(colunas);
    // A row of its own: shown, it takes room from the grid, never from the
    // fields beside it.
    layout->addWidget(painel);
    layout->addWidget(dbgridpgto);
    layout->addWidget(cbvale);
    layout->addWidget(pnparcelamento);
    layout->addLayout(comandos);
}

// Only the first planos.size() buttons get a caption, a code and visibility; the rest stay hidden.
// In pre-sale mode they are shown disabled. The window height depends on whether any quick plan
// exists.
void Tfrmfimg::montar_planos_rapidos()
{
    const std::vector<PlanoParcelamento> planos = pagamento_.planos_rapidos();
    for (std::size_t i = 0; i < planos.size(); ++i) {
        btforma[i]->setText(planos[i].descricao);
        btforma[i]->setProperty("codigo", planos[i].codigo);
        btforma[i]->show();
        btforma[i]->setEnabled(!pagamento_.configuracao().prevenda);
    }
    pnparcelamento->setVisible(!planos.empty());
    resize(width(), planos.empty() ? 535 : 715);
}

// Every widget is overwritten from the engine after each action, so no value typed on screen
// survives unless the engine kept it.
void Tfrmfimg::mostrar()
{
    const CamposPagamento& f = pagamento_.campos();
    const std::pair<QLineEdit*, double> valores[] = {
        {edtvenda, f.edtvenda},         {edtminimo, f.edtminimo},
        {edtvldesconto_prod, f.edtvldesconto_prod}, {edtvljuros, f.edtvljuros},
        {edtvldesconto, f.edtvldesconto}, {edtvlserv, f.edtvlserv},
        {edtdesconto, f.edtdesconto},   {edtvlarredondamento, f.edtvlarredondamento},
        {edtvltotal, f.edtvltotal},     {edtpgto, f.edtpgto},
        {edtpagamento, f.edtpagamento}, {edttroco, f.edttroco},
        {edtvlvale, f.edtvlvale},
    };
    for (const auto& [campo, valor] : valores)
        app::mostrar_valor(campo, valor);
    edtformapgto->setText(f.edtformapgto);
    cbvale->setChecked(f.cbvale);

    const Pessoa& cliente = pagamento_.cliente();
    // A code of zero or less shows as an empty field, not as "0".
    edtcodigocliente->setText(cliente.codigo > 0 ? QString::number(cliente.codigo) : QString());
    edtnomecliente->setText(cliente.nome);
    const Pessoa& vendedor = pagamento_.vendedor();
    edtvendedor->setText(vendedor.codigo > 0 ? QString::number(vendedor.codigo) : QString());
    edtnomevendedor->setText(vendedor.nome);

    const PainelParcelas& p = pagamento_.painel();
    painel->setVisible(p.visivel);
    app::mostrar_valor(edtjuro, p.juro);
    edtdesdobra->setText(p.desdobra);
    edtqtde->setText(QString::number(p.qtde));
    edtperiodo->setText(QString::number(p.periodo));
    edtpartida->setText(QString::number(p.partida));
    mostrar_linhas();
}

// The table is rebuilt from the engine's recorded lines on each call. setRowCount drops rows left
// from a longer list, and the table takes ownership of the new items. Lines for which cobrada() is
// true are painted green.
void Tfrmfimg::mostrar_linhas()
{
    const std::vector<LinhaPagamento> linhas = pagamento_.linhas().gravadas();
    dbgridpgto->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaPagamento& l = linhas[std::size_t(i)];
        auto* forma = new QTableWidgetItem(l.forma);
        forma->setData(Qt::UserRole, l.rowid);
        auto* valor = new QTableWidgetItem(core::format_number(l.valor, core::NumberRule::Dec2));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* venc = new QTableWidgetItem(l.venc.toString(QStringLiteral("dd/MM/yyyy")));
        dbgridpgto->setItem(i, 0, forma);
        dbgridpgto->setItem(i, 1, valor);
        dbgridpgto->setItem(i, 2, venc);
        if (l.cobrada())
            for (QTableWidgetItem* item : {forma, valor, venc})
                item->setBackground(Qt::green);
    }
}

// Pagamento focuses the payment field only while it is enabled. Fim focuses the closing button so
// Enter presses it. FinalizarJa closes at once without waiting for a key. Nada leaves the focus
// alone.
void Tfrmfimg::focar(Proximo proximo)
{
    QLineEdit* campo = nullptr;
    switch (proximo) {
    case Proximo::Pagamento:
        campo = edtpgto->isEnabled() ? edtpgto : nullptr;
        break;
    case Proximo::Fim:
        (pagamento_.lancar_pre_venda() ? btprevenda : btfim)->setFocus();
        return;
    case Proximo::FinalizarJa:
        if (pagamento_.lancar_pre_venda())
            btprevendaClick();
        else
            btfimClick();
        return;
    case Proximo::Parcelamento:
        campo = edtdesdobra;
        break;
    case Proximo::Partida:
        campo = edtpartida;
        break;
    case Proximo::Total:
        campo = edtvltotal;
        break;
    case Proximo::Cliente:
        campo = edtcodigocliente;
        break;
    case Proximo::Vendedor:
        campo = edtvendedor;
        break;
    case Proximo::Identificador:
        campo = edtid;
        break;
    case Proximo::Nada:
        return;
    }
    if (!campo)
        return;
    campo->setFocus();
    campo->selectAll();
}

// Any result other than Recusada closes the dialog as accepted, and executar then returns true. On
// a refusal the lines stay, the screen is refreshed and the operator is back on the payment value.
void Tfrmfimg::terminar(ResultadoFinal resultado)
{
    if (resultado != ResultadoFinal::Recusada) {
        accept();
        return;
    }
    mostrar();
    focar(Proximo::Pagamento);
}

void Tfrmfimg::seguro(const std::function<void()>& acao)
{
    // The engine's own words; the lines stay for another try.
    app::guarda_erro_banco(pagamento_.alertas(), acao);
}

// This is also reached through F12 and through Proximo::FinalizarJa, not only through the button.
// That is why the hidden state is checked here.
void Tfrmfimg::btfimClick()
{
    // With pre-sales F12 is hidden: F11 stores the sale instead.
    if (btfim->isHidden())
        return;
    seguro([this] { terminar(pagamento_.finalizar()); });
}

// An unavailable pre-sale shows the unavailable-function message instead of asking the engine.
void Tfrmfimg::btprevendaClick()
{
    if (!pagamento_.guarda_pre_venda()) {
        app::funcao_indisponivel(pagamento_.alertas());
        return;
    }
    seguro([this] { terminar(pagamento_.pre_venda()); });
}

void Tfrmfimg::btorcamentoClick()
{
    if (!pagamento_.guarda_orcamento()) {
        app::funcao_indisponivel(pagamento_.alertas());
        return;
    }
    seguro([this] { terminar(pagamento_.orcamento()); });
}

void Tfrmfimg::btdescontosClick()
{
    seguro([this] {
        const Proximo proximo = pagamento_.descontos();
        mostrar();
        focar(proximo);
    });
}

void Tfrmfimg::btdadosClick()
{
    seguro([this] {
        const Proximo proximo = pagamento_.dados_venda();
        mostrar();
        focar(proximo);
    });
}

// F8 flips the engine's own flag, not the checkbox's state, so the result is the same whatever the
// box shows.
void Tfrmfimg::alternar_vale()
{
    seguro([this] {
        pagamento_.set_vale(!pagamento_.campos().cbvale);
        mostrar();
    });
}

// The engine decides whether the operation may be dropped. Only its yes rejects the dialog, and
// executar then returns false.
void Tfrmfimg::desistir()
{
    seguro([this] {
        if (pagamento_.desistir())
            reject();
    });
}

// Both the event filter and keyPressEvent use this, so the function keys work whichever widget has
// the focus. It returns false for any other key, which lets the caller handle it.
bool Tfrmfimg::tecla_de_comando(int tecla)
{
    switch (tecla) {
    case Qt::Key_F2:
        btdadosClick();
        return true;
    case Qt::Key_F3:
        btorcamentoClick();
        return true;
    case Qt::Key_F5:
        btdescontosClick();
        return true;
    case Qt::Key_F8:
        alternar_vale();
        return true;
    case Qt::Key_F11:
        btprevendaClick();
        return true;
    case Qt::Key_F12:
        btfimClick();
        return true;
    case Qt::Key_Escape:
        desistir();
        return true;
    default:
        return false;
    }
}

// The walk uses the list that holds the field; a field found in neither list starts from index -1.
// Each step is clamped to the list's ends and tried at most size() times, skipping hidden,
// disabled or NoFocus fields. For example, with a read-only total, Down from edtvendedor (2) tries
// edtvltotal (3) and lands on edtpgto (4). Down on edtpgto clamps to 4 and reselects it.
void Tfrmfimg::mover_foco(QObject* campo, int passo)
{
    const QList<QLineEdit*>& ordem = ordemPainel_.contains(static_cast<QLineEdit*>(campo)) ? ordemPainel_ : ordem_;
    int i = int(ordem.indexOf(static_cast<QLineEdit*>(campo)));
    for (int n = 0; n < ordem.size(); ++n) {
        i = std::clamp(i + passo, 0, int(ordem.size()) - 1);
        QLineEdit* proximo = ordem.at(i);
        if (proximo->isVisible() && proximo->isEnabled() && proximo->focusPolicy() != Qt::NoFocus) {
            proximo->setFocus();
            proximo->selectAll();
            return;
        }
    }
}

// Only a single ASCII letter is taken. Digits, signs and other keys return false so that Enter,
// the arrows and normal typing still work. A letter is always consumed. When its shortcut names a
// form, the typed value goes to the engine, and the field shows the value the engine kept.
bool Tfrmfimg::tecla_no_pagamento(QKeyEvent* tecla)
{
    const QString texto = tecla->text();
    if (texto.size() != 1 || !texto.at(0).isLetter() || texto.at(0).unicode() >= 128)
        return false;
    // A letter picks the form of that shortcut and is never typed.
    if (pagamento_.forma_por_atalho(texto.at(0))) {
        pagamento_.set_valor_pagamento(app::valor_campo(edtpgto));
        app::mostrar_valor(edtpgto, pagamento_.campos().edtpgto);
        edtformapgto->setText(pagamento_.campos().edtformapgto);
        // The value is compared in cents, so a value that comes to zero cents launches nothing and
        // leaves the operator on the field.
        if (core::to_cents(pagamento_.campos().edtpgto) > 0)
            enter_em(edtpgto);
    }
    return true;
}

// Each field's Enter hands its text to the engine and follows the Proximo it returns. Enter on
// edtid goes straight to the customer without asking the engine. Any other field only moves the
// focus, without a refresh.
bool Tfrmfimg::enter_em(QObject* campo)
{
    Proximo proximo = Proximo::Nada;
    if (campo == edtpgto) {
        pagamento_.set_valor_pagamento(app::valor_campo(edtpgto));
        proximo = pagamento_.lancar();
    } else if (campo == edtvltotal) {
        proximo = pagamento_.sair_total(app::valor_campo(edtvltotal));
    } else if (campo == edtcodigocliente) {
        proximo = pagamento_.cliente_digitado(edtcodigocliente->text());
    } else if (campo == edtvendedor) {
        proximo = pagamento_.vendedor_digitado(edtvendedor->text());
    } else if (campo == edtid) {
        proximo = Proximo::Cliente;
    } else if (campo == edtdesdobra) {
        proximo = pagamento_.escolher_plano(edtdesdobra->text());
    } else if (campo == edtpartida) {
        // The panel is sent whole, in the order qtde, partida, periodo, juro, which is not the
        // screen's order. A field holding no number reaches the engine as 0 through toInt.
        pagamento_.set_painel(edtqtde->text().toInt(), edtpartida->text().toInt(), edtperiodo->text().toInt(),
                             app::valor_campo(edtjuro));
        proximo = pagamento_.desdobrar_parcelas();
    } else {
        mover_foco(campo, 1);
        return true;
    }
    mostrar();
    focar(proximo);
    return true;
}

// The focused closing button is drawn at 12 points and the one leaving the focus at 8. Focus
// events then go on to QDialog as usual.
bool Tfrmfimg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* b = qobject_cast<QPushButton*>(watched)) {
            QFont fonte = b->font();
            fonte.setPointSize(event->type() == QEvent::FocusIn ? 12 : 8);
            b->setFont(fonte);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // A key whose action met an engine error counts as handled.
    bool tratada = true;
    // tratada stays true if the engine throws inside tratar_tecla, so the key that failed is not
    // also typed into the field.
    seguro([&] { tratada = tratar_tecla(watched, static_cast<QKeyEvent*>(event)); });
    return tratada || QDialog::eventFilter(watched, event);
}

// The order of the checks matters. The closing buttons come first, so Enter clicks them. Escape on
// a panel field closes the panel before tecla_de_comando could read it as desistir. Only then come
// the function keys, the form field, letters in the payment field, Enter and the arrows.
bool Tfrmfimg::tratar_tecla(QObject* watched, QKeyEvent* tecla)
{
    const int k = tecla->key();
    if (watched == btfim || watched == btprevenda) {
        if (enter(k)) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
        return tecla_de_comando(k);
    }
    if (ordemPainel_.contains(static_cast<QLineEdit*>(watched)) && k == Qt::Key_Escape) {
        pagamento_.cancelar_painel();
        mostrar();
        focar(Proximo::Pagamento);
        return true;
    }
    if (tecla_de_comando(k))
        return true;
    // The form field is read-only. Any printable key opens the engine's form chooser, and a chosen
    // form is launched as if Enter were pressed on the payment value. Every key is consumed here.
    if (watched == edtformapgto) {
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint() && pagamento_.escolher_forma())
            enter_em(edtpgto);
        return true;
    }
    if (watched == edtpgto && tecla_no_pagamento(tecla))
        return true;
    if (enter(k))
        return enter_em(watched);
    if (k == Qt::Key_Down || k == Qt::Key_Up) {
        mover_foco(watched, k == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return false;
}

// Enter is swallowed at dialog level so QDialog's default handling cannot close the window. Escape
// goes to desistir, so QDialog's own reject on Escape never runs.
void Tfrmfimg::keyPressEvent(QKeyEvent* event)
{
    if (!tecla_de_comando(event->key()) && !enter(event->key()))
        QDialog::keyPressEvent(event);
}

} // namespace kv::closing
