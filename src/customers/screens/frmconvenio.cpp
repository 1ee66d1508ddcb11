/*
 * Shows one customer's agreement account as a filtered list of entries, a per-document summary and
 * a row of totals, and runs the account operations on it. The filter fields feed filtro(). soma()
 * queries entries and totals with that filter into lancamentos_ and totais_, then refills both
 * grids and the total labels from them. Each operation checks the current selection and calls
 * either a helper or a hook held in ContextoConvenio. It then calls reabrir(), which runs soma()
 * again and keeps the current row. Typing printable text in a filter field empties the table
 * through fechar_tabela until the filter is applied again, and the command panel appears only
 * while a customer is chosen.
 */
#include "customers/screens/frmconvenio.h"

#include "customers/exclusao_lancamento.h"
#include "customers/extrato_convenio.h"
#include "customers/operacoes_conta.h"
#include "customers/screens/frmdescontos.h"
#include "customers/screens/frmdev.h"
#include "customers/screens/frmedtitem.h"
#include "customers/screens/impressao_conta.h"
#include "core/numbers.h"
#include "data/operators/codigos_acesso.h"
#include "data/row.h"
#include "documents/loja_impressa.h"
#include "ui/campos_entrada.h"
#include "ui/date_field.h"
#include "ui/funcao_indisponivel.h"
#include "ui/grade_leitura.h"
#include "ui/grid_layout_file.h"
#include "ui/guarda_erro_banco.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::customers {
namespace {

// Default start date, early enough that the listing covers the whole history; both the constructor
// and data_saiu fall back to it.
const QDate kInicioDeTudo(1800, 1, 1);

// The grid's columns and the names its layout file keeps them by.
const QStringList kTitulos = {QStringLiteral("Código"),      QStringLiteral("Data"),
                              QStringLiteral("Qtde"),        QStringLiteral("Descrição"),
                              QStringLiteral("Documento"),   QStringLiteral("Débito"),
                              QStringLiteral("Crédito"),     QStringLiteral("Desconto %"),
                              QStringLiteral("Desconto $"),  QStringLiteral("Líquido"),
                              QStringLiteral("ID Convênio"), QStringLiteral("Tipo de Lançamento")};
// Must stay index-aligned with kTitulos: the layout file names column i by kCampos[i], and soma
// fills the cells in the same order.
const QStringList kCampos = {QStringLiteral("codigo"),    QStringLiteral("data"),       QStringLiteral("qtde"),
                             QStringLiteral("descricao"), QStringLiteral("documento"),  QStringLiteral("debito"),
                             QStringLiteral("credito"),   QStringLiteral("desconto"),   QStringLiteral("desconto_valor"),
                             QStringLiteral("liquido"),   QStringLiteral("idconvenio"), QStringLiteral("tipo_lancamento")};

QString valor(double v) { return app::texto_valor(v); }

// A right-aligned total label that reads "0,00" until mostrar_totais writes the loaded value.
QLabel* total(const char* nome, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("0,00"), parent);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// The dialog's result is not used; the operations make their changes while it is open.
void Tfrmconvenio::executar(QWidget* parent, ContextoConvenio& ctx, int cliente)
{
    Tfrmconvenio janela(ctx, cliente, parent);
    janela.exec();
}

Tfrmconvenio::Tfrmconvenio(ContextoConvenio& ctx, int cliente, QWidget* parent)
    : QDialog(parent), ctx_(ctx), edtcliente(app::campo_digitos("edtcliente", this, 9)),
      lbnomecliente(new QLabel(this)), edtinicio(app::make_date_field("edtinicio", this)),
      edtfim(app::make_date_field("edtfim", this)), edtid(app::campo_texto("edtid", this, 20)),
      rbaberto(new QRadioButton(QStringLiteral("F7 - Em aberto"), this)),
      rbquitado(new QRadioButton(QStringLiteral("F8 - Quitado"), this)),
      rbtudo(new QRadioButton(QStringLiteral("F9 - Tudo"), this)),
      dbgridconvenio(app::grade_leitura("dbgridconvenio", kTitulos, this)),
      dbgridresumo(app::grade_leitura("dbgridresumo",
                                      {QStringLiteral("Documento"), QStringLiteral("Operação"),
                                       QStringLiteral("Débito R$"), QStringLiteral("Crédito")},
                                      this)),
      lbcompras(total("lbcompras", this)), lbcheques(total("lbcheques", this)),
      lbdevolucoes(total("lbdevolucoes", this)), lbpagamentos(total("lbpagamentos", this)),
      lbajustes(total("lbajustes", this)), lbdesconto(total("lbdesconto", this)), lbliquido(total("lbliquido", this)),
      pncomandos(new QWidget(this))
{
    setObjectName(QStringLiteral("frmconvenio"));
    setWindowTitle(QStringLiteral("Ficha financeira"));
    lbnomecliente->setObjectName(QStringLiteral("lbnomecliente"));
    pncomandos->setObjectName(QStringLiteral("pncomandos"));
    auto* banner = new QLabel(QStringLiteral("Controle de convênio"), this);
    QFont f = banner->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    banner->setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(montar_filtros());
    // Stretch 3 against the bottom row's 2 gives the entries grid about three fifths of the spare
    // height.
    layout->addWidget(dbgridconvenio, 3);

    auto* totais = new QGridLayout;
    const std::vector<std::pair<QString, QLabel*>> rotulos = {
        {QStringLiteral("Compras (Débitos) R$"), lbcompras},
        {QStringLiteral("Cheques devolvidos / Estornos R$"), lbcheques},
        {QStringLiteral("(-)Devoluções R$"), lbdevolucoes},
        {QStringLiteral("Pagamentos R$"), lbpagamentos},
        {QStringLiteral("Ajustes R$"), lbajustes},
        {QStringLiteral("(-)Desconto R$"), lbdesconto},
        {QStringLiteral("Líquido R$"), lbliquido}};
    // Row 0 holds the captions and row 1 the values, one column per total in the order of rotulos.
    for (int i = 0; i < int(rotulos.size()); ++i) {
        totais->addWidget(new QLabel(rotulos[i].first, this), 0, i);
        totais->addWidget(rotulos[i].second, 1, i);
    }
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(dbgridresumo, 1);
    auto* direita = new QVBoxLayout;
    direita->addLayout(totais);
    // Fills pncomandos with its button grid before the panel is placed under the totals.
    montar_comandos();
    direita->addWidget(pncomandos);
    baixo->addLayout(direita, 3);
    layout->addLayout(baixo, 2);

    auto* rodape = new QHBoxLayout;
    auto* btdevedores = app::botao_tecla(QStringLiteral("F3 - Devedores"), "btdevedores", this);
    auto* btvoltar = app::botao_tecla(QStringLiteral("ESC - Voltar"), "btvoltar", this);
    connect(btdevedores, &QPushButton::clicked, this, &Tfrmconvenio::btdevedoresClick);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
    rodape->addWidget(btdevedores);
    rodape->addStretch();
    rodape->addWidget(btvoltar);
    layout->addLayout(rodape);

    // Restores the column layout kept in the terminal folder; the destructor writes it back to the
    // same file.
    app::carregar_layout_grid(*dbgridconvenio->horizontalHeader(), kCampos,
                              QDir(ctx_.pasta_terminal).filePath(QStringLiteral("gridconvenio.cnf")));
    // A double-click on a row acts like "ENTER - Alterar".
    connect(dbgridconvenio, &QTableWidget::cellDoubleClicked, this, [this] { btalterarClick(); });
    // The event filter watches these widgets for two things: date fields losing focus, and typing
    // that makes the loaded table stale.
    for (QWidget* w : std::initializer_list<QWidget*>{edtcliente, edtinicio, edtfim, edtid, dbgridconvenio})
        w->installEventFilter(this);

    // The starting filter covers all history up to today and shows open entries only.
    edtinicio->setText(app::date_text(kInicioDeTudo));
    edtfim->setText(app::date_text(ctx_.conta.clock.today()));
    rbaberto->setChecked(true);
    // Stays hidden until soma runs with a customer selected.
    pncomandos->hide();
    resize(1000, 640);
    // A positive code is loaded straight away, which also runs soma. With 0, the grid stays empty
    // until a customer is chosen.
    if (cliente > 0) {
        edtcliente->setText(QString::number(cliente));
        cliente_enter();
    }
    edtcliente->setFocus();
}

Tfrmconvenio::~Tfrmconvenio()
{
    // The column layout is written when the dialog is destroyed, so column widths and order
    // changed by the user carry over to the next opening.
    app::salvar_layout_grid(*dbgridconvenio->horizontalHeader(), kCampos,
                            QDir(ctx_.pasta_terminal).filePath(QStringLiteral("gridconvenio.cnf")));
}

QHBoxLayout* Tfrmconvenio::montar_filtros()
{
    auto* filtros = new QHBoxLayout;
    auto* btbusca = app::botao_tecla(QStringLiteral("..."), "btbuscacliente", this);
    auto* btok = app::botao_tecla(QStringLiteral("Ok"), "btok", this);
    // Passing 0 makes definir_cliente open the customer search instead of using a code.
    connect(btbusca, &QPushButton::clicked, this, [this] { definir_cliente(0); });
    connect(btok, &QPushButton::clicked, this, &Tfrmconvenio::btokClick);
    // Without focus, the radio buttons are skipped by focusNextChild on Enter; the status changes
    // only by clicking or with F7 to F9.
    for (QRadioButton* rb : {rbaberto, rbquitado, rbtudo})
        rb->setFocusPolicy(Qt::NoFocus);
    rbaberto->setObjectName(QStringLiteral("rbaberto"));
    rbquitado->setObjectName(QStringLiteral("rbquitado"));
    rbtudo->setObjectName(QStringLiteral("rbtudo"));
    connect(rbaberto, &QRadioButton::clicked, this, [this] { situacao(SituacaoConta::EmAberto); });
    connect(rbquitado, &QRadioButton::clicked, this, [this] { situacao(SituacaoConta::Quitado); });
    connect(rbtudo, &QRadioButton::clicked, this, [this] { situacao(SituacaoConta::Tudo); });
    // The filter row shares one line: each field keeps room for what it holds.
    const auto largura = [](QLineEdit* campo, const char* amostra) {
        // The minimum width is the sample's pixel width plus 16 pixels of room for the frame and
        // margins.
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QLatin1String(amostra)) + 16);
    };
    largura(edtcliente, "000000000");
    largura(edtinicio, "00/00/00000");
    largura(edtfim, "00/00/00000");
    largura(edtid, "00000000000000");
    filtros->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    filtros->addWidget(edtcliente);
    filtros->addWidget(btbusca);
    // The customer name gets stretch 1 and absorbs the spare width of the row.
    filtros->addWidget(lbnomecliente, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Data Inicio"), this));
    filtros->addWidget(edtinicio);
    filtros->addWidget(new QLabel(QStringLiteral("Data Fim"), this));
    filtros->addWidget(edtfim);
    filtros->addWidget(new QLabel(QStringLiteral("ID Convênio"), this));
    filtros->addWidget(edtid);
    filtros->addWidget(new QLabel(QStringLiteral("Status da conta"), this));
    filtros->addWidget(rbaberto);
    filtros->addWidget(rbquitado);
    filtros->addWidget(rbtudo);
    filtros->addWidget(btok);
    return filtros;
}

void Tfrmconvenio::montar_comandos()
{
    auto* grade = new QGridLayout(pncomandos);
    grade->setContentsMargins(0, 0, 0, 0);
    struct Comando {
        const char* texto;
        const char* nome;
        // A pointer to a member handler, so connect can bind each button to its method on this.
        void (Tfrmconvenio::*acao)();
    };
    const Comando comandos[] = {
        {"INS- Novo", "btnovo", &Tfrmconvenio::btnovoClick},
        {"ENTER - Alterar", "btalterar", &Tfrmconvenio::btalterarClick},
        {"DEL - Apagar", "btapagar", &Tfrmconvenio::btapagarClick},
        {"F2 - Convênio", "btconvenio", &Tfrmconvenio::btconvenioClick},
        {"F5 - Imprimir", "btimprimir", &Tfrmconvenio::btimprimirClick},
        {"F6 - Fechar conta", "btfechar", &Tfrmconvenio::btfecharClick},
        {"F10 - Abater", "btabater", &Tfrmconvenio::btabaterClick},
        {"F11 - Cheque", "btcheque", &Tfrmconvenio::btchequeClick},
        {"Imprimir resumo", "btimprimirresumo", &Tfrmconvenio::btimprimirresumoClick},
        {"Resumir lançamentos", "btresumir", &Tfrmconvenio::btresumirClick},
        {"Devolver ítem", "btdevolver", &Tfrmconvenio::btdevolverClick},
        {"Aplicar desconto", "btdesconto", &Tfrmconvenio::btdescontoClick},
    };
    int i = 0;
    for (const Comando& c : comandos) {
        QPushButton* b = app::botao_tecla(QString::fromUtf8(c.texto), c.nome, pncomandos);
        connect(b, &QPushButton::clicked, this, c.acao);
        // Four buttons per row, so the twelve commands fill three rows; for example, index 5 lands
        // on row 1, column 1.
        grade->addWidget(b, i / 4, i % 4);
        ++i;
    }
    // Buttons whose hook in ctx_ is empty are marked unavailable. Their handlers also check the
    // hook and call funcao_indisponivel.
    const std::pair<const char*, bool> ganchos[] = {{"btfechar", bool(ctx_.pagamento)},
                                                    {"btabater", bool(ctx_.pagamento)},
                                                    {"btcheque", bool(ctx_.cheques)},
                                                    {"btconvenio", bool(ctx_.relacaoPorId)}};
    for (const auto& [nome, ligado] : ganchos)
        if (!ligado)
            app::botao_indisponivel(*pncomandos->findChild<QPushButton*>(QLatin1String(nome)));
}

FiltroConvenio Tfrmconvenio::filtro() const
{
    // The dates are parsed from the fields as they stand, after data_saiu has replaced any invalid
    // text on leaving. The customer comes from cliente_, not from the edit text.
    return {app::date_from_text(edtinicio->text()), app::date_from_text(edtfim->text()), situacao_, edtid->text(),
            cliente_};
}

void Tfrmconvenio::btokClick()
{
    soma();
}

void Tfrmconvenio::soma()
{
    const FiltroConvenio f = filtro();
    // guarda_erro_banco reports a database error through alerts. A list or total whose query fails
    // keeps its previous value, and the grids are still refilled from what is held.
    app::guarda_erro_banco(ctx_.conta.alerts, [&] {
        lancamentos_ = lancamentos_ficha(ctx_.conta.shared, f);
        totais_ = totais_convenio(ctx_.conta.shared, f);
    });
    QList<QStringList> linhas;
    // Each row's cells follow the order of kTitulos; the discount value and the net amount come
    // from LancamentoFicha's own methods.
    for (const LancamentoFicha& l : lancamentos_)
        linhas << QStringList{QString::number(l.codigo),
                              app::date_text(l.data),
                              core::format_number(l.qtde, core::NumberRule::Dec3),
                              l.descricao,
                              l.documento,
                              valor(l.debito),
                              valor(l.credito),
                              valor(l.desconto),
                              valor(l.desconto_valor()),
                              valor(l.liquido()),
                              l.idconvenio,
                              nome_tipo_lancamento(l.tipo)};
    // Indices 2 and 5 to 9 are the quantity and money columns of kTitulos, passed to
    // preencher_grade apart from the text columns.
    app::preencher_grade(dbgridconvenio, linhas, {2, 5, 6, 7, 8, 9});
    if (!lancamentos_.empty())
        dbgridconvenio->setCurrentCell(0, 0);
    mostrar_resumo();
    mostrar_totais();
    // The command panel depends only on whether a customer is chosen, not on how many rows the
    // query returned.
    pncomandos->setVisible(cliente_ > 0);
}

void Tfrmconvenio::mostrar_totais()
{
    lbcompras->setText(valor(totais_.compras));
    lbcheques->setText(valor(totais_.cheques_estornos));
    lbdevolucoes->setText(valor(totais_.devolucoes));
    lbpagamentos->setText(valor(totais_.pagamentos));
    lbajustes->setText(valor(totais_.ajustes));
    lbdesconto->setText(valor(totais_.desconto));
    lbliquido->setText(valor(totais_.liquido));
}

void Tfrmconvenio::mostrar_resumo()
{
    QList<QStringList> linhas;
    // The summary is built from the entries already loaded, so it matches the entries grid without
    // a second query.
    for (const ResumoDocumento& r : resumo_por_documento(lancamentos_))
        linhas << QStringList{r.documento, r.descricao, valor(r.debito), valor(r.credito)};
    app::preencher_grade(dbgridresumo, linhas, {2, 3});
}

void Tfrmconvenio::fechar_tabela()
{
    // The loaded data is emptied along with the grids, so atual() finds no row and no operation
    // can act on entries from a filter no longer shown.
    lancamentos_.clear();
    totais_ = {};
    app::preencher_grade(dbgridconvenio, {});
    app::preencher_grade(dbgridresumo, {});
    mostrar_totais();
    pncomandos->hide();
}

void Tfrmconvenio::cliente_enter()
{
    const QString texto = edtcliente->text().trimmed();
    // An empty field opens the customer search rather than clearing the customer.
    if (texto.isEmpty()) {
        definir_cliente(0);
        return;
    }
    std::optional<data::Row> cliente;
    // On a query error, cliente_ and the name label keep their previous values.
    if (!app::guarda_erro_banco(ctx_.conta.alerts, [&] {
            cliente = ctx_.conta.shared.query_row(QStringLiteral("select codigo,nome from cliente where codigo=?"),
                                                  {texto.toLongLong()});
        }))
        return;
    // For an unknown code, the refusal is shown and the field, the name and cliente_ are cleared.
    // The table is not reloaded.
    if (!cliente) {
        recusa(ctx_.conta, kClienteNaoEncontrado);
        edtcliente->clear();
        lbnomecliente->clear();
        cliente_ = 0;
        return;
    }
    // cliente_ takes the code as stored in the row, and soma then reloads the listing for it.
    cliente_ = cliente->toInt(QStringLiteral("codigo"));
    lbnomecliente->setText(cliente->toString(QStringLiteral("nome")));
    soma();
}

void Tfrmconvenio::definir_cliente(int codigo)
{
    // A code of 0 or less means search. The buscarCliente hook, opened on the current customer,
    // picks one; cancelling it, or having no hook, leaves everything unchanged.
    if (codigo <= 0) {
        if (!ctx_.buscarCliente) {
            app::funcao_indisponivel(ctx_.conta.alerts);
            return;
        }
        const std::optional<int> escolhido = ctx_.buscarCliente(this, cliente_);
        if (!escolhido)
            return;
        codigo = *escolhido;
    }
    // A chosen code goes through the edit field and cliente_enter, exactly as if it had been
    // typed.
    edtcliente->setText(QString::number(codigo));
    cliente_enter();
}

void Tfrmconvenio::situacao(SituacaoConta s)
{
    situacao_ = s;
    // Sets the buttons explicitly because F7 to F9 reach this method without clicking them, then
    // reloads the listing with the new status.
    rbaberto->setChecked(s == SituacaoConta::EmAberto);
    rbquitado->setChecked(s == SituacaoConta::Quitado);
    rbtudo->setChecked(s == SituacaoConta::Tudo);
    soma();
}

void Tfrmconvenio::data_saiu(QLineEdit* campo)
{
    // A valid date is kept. Otherwise the start falls back to kInicioDeTudo and the end to today.
    if (app::date_from_text(campo->text()).isValid())
        return;
    campo->setText(app::date_text(campo == edtinicio ? kInicioDeTudo : ctx_.conta.clock.today()));
}

std::optional<LancamentoFicha> Tfrmconvenio::atual() const
{
    const int linha = dbgridconvenio->currentRow();
    // Grid row i stands for lancamentos_[i]. No current row (-1), or an emptied table after
    // fechar_tabela, gives nullopt.
    if (linha < 0 || linha >= int(lancamentos_.size()))
        return std::nullopt;
    return lancamentos_[linha];
}

void Tfrmconvenio::reabrir()
{
    // The row is read before soma, which moves the cursor to row 0. It is restored only if the
    // reloaded grid still has that row; for example, row 7 after deleting one of 8 rows stays at
    // 0.
    const int linha = dbgridconvenio->currentRow();
    soma();
    if (linha >= 0 && linha < dbgridconvenio->rowCount())
        dbgridconvenio->setCurrentCell(linha, 0);
}

bool Tfrmconvenio::autorizado_a_receber()
{
    if (ctx_.conta.sessao.verifica_acesso(data::codigo_acesso::FecharFichaFinanceira))
        return true;
    // Without the access code, the refusal message is shown and recusa's result is returned.
    return recusa(ctx_.conta, kNaoAutorizadoOperacao);
}

bool Tfrmconvenio::selecao_de_pagamento()
{
    // Only the open-status listing with an empty agreement id can be paid.
    if (situacao_ == SituacaoConta::EmAberto && edtid->text().isEmpty())
        return true;
    return recusa(ctx_.conta, kSelecaoNaoPermitePagamento);
}

void Tfrmconvenio::btfecharClick()
{
    if (!ctx_.pagamento) {
        app::funcao_indisponivel(ctx_.conta.alerts);
        return;
    }
    if (!autorizado_a_receber() || !selecao_de_pagamento())
        return;
    // The negated comparison also refuses a net total that is zero, negative or NaN.
    if (!(totais_.liquido > 0) || cliente_ <= 0) {
        recusa(ctx_.conta, kSemPendencias);
        return;
    }
    const FiltroConvenio f = filtro();
    sale::ArgumentosPagamento argumentos;
    argumentos.tipo_operacao = sale::tipo_operacao::PagamentoConvenio;
    argumentos.valor_operacao = totais_.liquido;
    argumentos.alvo.cliente_convenio = cliente_;
    // The payment settles the filter's period and books its entry on the period's end date.
    argumentos.alvo.data_lancamento_convenio = f.fim;
    argumentos.alvo.quitar_convenio_de = f.inicio;
    argumentos.alvo.quitar_convenio_ate = f.fim;
    ctx_.pagamento(this, argumentos);
    // Runs whatever the payment screen did, so a cancelled payment just reloads the same data.
    reabrir();
}

void Tfrmconvenio::btabaterClick()
{
    if (!ctx_.pagamento) {
        app::funcao_indisponivel(ctx_.conta.alerts);
        return;
    }
    if (!autorizado_a_receber())
        return;
    if (cliente_ <= 0) {
        recusa(ctx_.conta, kClienteNaoSelecionado);
        return;
    }
    if (!selecao_de_pagamento())
        return;
    const QDate hoje = ctx_.conta.clock.today();
    const QDate fim = filtro().fim;
    sale::ArgumentosPagamento argumentos;
    argumentos.tipo_operacao = sale::tipo_operacao::AbatimentoConvenio;
    argumentos.valor_operacao = totais_.liquido;
    argumentos.alvo.cliente_convenio = cliente_;
    // The entry is booked on the earlier of the filter end and today; for example, an end of 31/12
    // with today 10/12 books on 10/12.
    argumentos.alvo.data_lancamento_convenio = fim < hoje ? fim : hoje;
    ctx_.pagamento(this, argumentos);
    bool existe = false;
    // The customer is looked up again after the payment screen. If it no longer exists, or the
    // lookup fails, the dialog closes instead of reloading.
    app::guarda_erro_banco(ctx_.conta.alerts, [&] {
        existe = ctx_.conta.shared.query_row(QStringLiteral("select codigo from cliente where codigo=?"), {cliente_})
                     .has_value();
    });
    if (existe)
        reabrir();
    else
        reject();
}

void Tfrmconvenio::btchequeClick()
{
    if (!ctx_.cheques) {
        app::funcao_indisponivel(ctx_.conta.alerts);
        return;
    }
    if (cliente_ <= 0) {
        recusa(ctx_.conta, kClienteNaoSelecionadoCheque);
        return;
    }
    ctx_.cheques(this, cliente_);
    reabrir();
}

void Tfrmconvenio::btconvenioClick()
{
    if (!ctx_.relacaoPorId) {
        app::funcao_indisponivel(ctx_.conta.alerts);
        return;
    }
    // The same pending check as "Fechar conta": a positive net total and a chosen customer.
    if (!(totais_.liquido > 0) || cliente_ <= 0) {
        recusa(ctx_.conta, kSemPendencias);
        return;
    }
    const FiltroConvenio f = filtro();
    ctx_.relacaoPorId(this, cliente_, f.inicio, f.fim);
}

void Tfrmconvenio::editar(bool novo)
{
    if (cliente_ <= 0) {
        recusa(ctx_.conta, kClienteNaoSelecionado);
        return;
    }
    std::optional<LancamentoFicha> linha;
    if (!novo) {
        // Only open entries can be altered; new entries are allowed in any status.
        if (situacao_ != SituacaoConta::EmAberto) {
            recusa(ctx_.conta, kSelecaoNaoPermiteOperacao);
            return;
        }
        linha = atual();
        if (!linha) {
            recusa(ctx_.conta, kSemLancamentoParaAlterar);
            return;
        }
    }
    LancamentoEditado inicial;
    // A new entry starts dated today, with every other field at its default.
    inicial.data = ctx_.conta.clock.today();
    if (linha)
        inicial = {linha->data, linha->descricao, linha->documento, linha->debito, linha->credito,
                   linha->desconto, linha->idconvenio, linha->tipo.value_or(tipo_lancamento::Venda)};
    // The last argument tells the item editor whether the entry is new.
    const std::optional<LancamentoEditado> editado = Tfrmedtitem::editar(this, ctx_.conta.alerts, inicial, novo);
    if (!editado)
        return;
    app::guarda_erro_banco(ctx_.conta.alerts, [&] {
        if (novo)
            incluir_lancamento(ctx_.conta, cliente_, *editado);
        else
            alterar_lancamento(ctx_.conta, cliente_, linha->id_lcto, *editado);
    });
    reabrir();
}

void Tfrmconvenio::btnovoClick()
{
    editar(true);
}

void Tfrmconvenio::btalterarClick()
{
    editar(false);
}

void Tfrmconvenio::btapagarClick()
{
    if (situacao_ != SituacaoConta::EmAberto) {
        recusa(ctx_.conta, kSelecaoNaoPermiteOperacao);
        return;
    }
    const std::optional<LancamentoFicha> linha = atual();
    if (!linha)
        return;
    // situacao_ is always EmAberto at this point, given the check above.
    app::guarda_erro_banco(ctx_.conta.alerts, [&] { apagar_lancamento(ctx_.conta, *linha, situacao_); });
    reabrir();
}

void Tfrmconvenio::btdescontoClick()
{
    if (situacao_ != SituacaoConta::EmAberto) {
        recusa(ctx_.conta, kSelecaoNaoPermiteOperacao);
        return;
    }
    // No percentage means the user cancelled; a given one is applied with the current filter.
    const std::optional<double> percentual = Tfrmdescontos::pedir(this);
    if (!percentual)
        return;
    app::guarda_erro_banco(ctx_.conta.alerts, [&] { aplicar_desconto(ctx_.conta, filtro(), *percentual); });
    reabrir();
}

void Tfrmconvenio::btdevolverClick()
{
    const std::optional<LancamentoFicha> linha = atual();
    // With no row selected, the refusal says there is no item to return.
    if (!linha) {
        recusa(ctx_.conta, kItemNaoDevolvivel);
        return;
    }
    app::guarda_erro_banco(ctx_.conta.alerts, [&] { devolver_item(ctx_.conta, *linha, ctx_.atendente); });
    reabrir();
}

void Tfrmconvenio::btresumirClick()
{
    bool resumido = false;
    app::guarda_erro_banco(ctx_.conta.alerts,
                           [&] { resumido = resumir_lancamentos(ctx_.conta, filtro(), ctx_.atendente); });
    // soma runs even when the summary fails. After a successful summary, the cursor moves to the
    // last row.
    soma();
    if (resumido && dbgridconvenio->rowCount() > 0)
        dbgridconvenio->setCurrentCell(dbgridconvenio->rowCount() - 1, 0);
}

void Tfrmconvenio::btimprimirresumoClick()
{
    // Only refreshes the summary grid from the loaded entries; nothing is printed here.
    mostrar_resumo();
}

void Tfrmconvenio::btimprimirClick()
{
    // The statement holds the filter, name, time, entries and totals as loaded. Both lambdas
    // capture it by reference, so imprimir_conta must use them before this method returns.
    ExtratoConvenio extrato{filtro(), lbnomecliente->text(), ctx_.conta.clock.now(), lancamentos_, totais_};
    imprimir_conta(this, ctx_,
                   {[&](const documents::PerfilImpressora& perfil) { return extrato_convenio(extrato, perfil); },
                    [&] {
                        return pagina_extrato(documents::ler_loja(ctx_.conta.shared, ctx_.pasta_terminal), extrato);
                    }});
}

void Tfrmconvenio::btdevedoresClick()
{
    const std::optional<int> codigo = Tfrmdev::escolher(this, ctx_);
    // Cancelling the debtor list keeps the current customer.
    if (codigo)
        definir_cliente(*codigo);
}

void Tfrmconvenio::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F3: btdevedoresClick(); return;
    case Qt::Key_F7: situacao(SituacaoConta::EmAberto); return;
    case Qt::Key_F8: situacao(SituacaoConta::Quitado); return;
    case Qt::Key_F9: situacao(SituacaoConta::Tudo); return;
    case Qt::Key_F6: btfecharClick(); return;
    case Qt::Key_F10: btabaterClick(); return;
    case Qt::Key_F11: btchequeClick(); return;
    case Qt::Key_F2: btconvenioClick(); return;
    case Qt::Key_F5:
        // F5 checks for a customer before printing.
        if (cliente_ > 0)
            btimprimirClick();
        else
            recusa(ctx_.conta, kClienteNaoSelecionado);
        return;
    case Qt::Key_Insert: btnovoClick(); return;
    case Qt::Key_Delete: btapagarClick(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts by focus: the customer field loads the customer, the id field applies the
        // filter, the grid alters the current row, and anything else moves focus on.
        if (focusWidget() == edtcliente)
            cliente_enter();
        else if (focusWidget() == edtid)
            btokClick();
        else if (focusWidget() == dbgridconvenio)
            btalterarClick();
        else
            focusNextChild();
        return;
    // Any other key goes to QDialog, which keeps its default handling.
    default: QDialog::keyPressEvent(event);
    }
}

bool Tfrmconvenio::eventFilter(QObject* watched, QEvent* event)
{
    // When a date field loses focus, invalid text is replaced before focus moves on.
    if (event->type() == QEvent::FocusOut && (watched == edtinicio || watched == edtfim))
        data_saiu(static_cast<QLineEdit*>(watched));
    if (event->type() == QEvent::KeyPress && watched != dbgridconvenio) {
        // The filter fields change what the table shows: it closes until the
        // filter is applied again.
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // Only printable text counts, so arrows, Tab, Enter and function keys keep the loaded
        // table. The grid is excluded, so typing in it does not clear it.
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint())
            fechar_tabela();
    }
    // Events are never consumed here; each one still reaches its widget.
    return QDialog::eventFilter(watched, event);
}

} // namespace kv::customers
