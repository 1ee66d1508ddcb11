/*
 * Lists customers' receivable titles for the counter. aplicar_filtro copies the filter widgets
 * into filtro_ and asks filtrar_titulos for titulos_; mostrar then rebuilds the grid and the
 * totals line from titulos_ and marcados_. The marks are a set of title numbers kept across
 * refreshes, so changing the filter does not clear them. Receiving, paying on account, printing
 * and loading marked titles go through the context's hooks. Receiving and paying on account are
 * followed by a fresh listing. The same keys work from the dialog itself and, through eventFilter,
 * from the grid and the two entry fields.
 */
#include "customers/screens/frmcnf.h"

#include "customers/comprovantes_titulo.h"
#include "customers/quitacao_titulos.h"
#include "core/numbers.h"
#include "core/rounding.h"
#include "data/operators/codigos_acesso.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include <QComboBox>
#include <QDateEdit>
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

namespace kv::customers {

namespace tipo = sale::tipo_operacao;

namespace {

QString dinheiro(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

// An invalid date, such as a title with no payment date, becomes an empty cell.
QString data_curta(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Buttons take no focus and are not auto-default, so Enter stays with the grid and fields. The
// dialog is the connection's context, so the action is dropped with it.
QPushButton* botao(const QString& legenda, QWidget* parent, const std::function<void()>& acao)
{
    auto* b = new QPushButton(legenda, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, parent, acao);
    return b;
}

} // namespace

Tfrmcnf::Tfrmcnf(ContextoRecebimento& ctx, int cliente, const QString& nome, QWidget* parent)
    : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Recebimento não fiscal"));
    setModal(true);
    montar_tela();
    // A code of 0 or less leaves the customer filter at its default and the customer fields empty.
    if (cliente > 0) {
        filtro_.cliente = cliente;
        edtcliente->setText(QString::number(cliente));
        edtnomecliente->setText(nome);
    }
    // From 01/01/1800 to 31/12/2099 on opening: every due date.
    edtde->setDate(filtro_.de);
    edtate->setDate(filtro_.ate);
    // The first listing is built before the dialog is shown, so it opens already filled.
    aplicar_filtro();
    dbgrid->setFocus();
}

void Tfrmcnf::abrir(QWidget* parent, ContextoRecebimento& ctx, int cliente, const QString& nome)
{
    // A pre-sale terminal is refused before the operator's access is checked; in both cases no
    // window is opened.
    if (ctx.prevenda) {
        ctx.alerts.beep();
        ctx.alerts.message(kCnfNaoHabilitado);
        return;
    }
    if (!ctx.sessao.verifica_acesso(data::codigo_acesso::ReceberTitulo)) {
        ctx.alerts.beep();
        ctx.alerts.message(kCnfNaoAutorizado);
        return;
    }
    Tfrmcnf tela(ctx, cliente, nome, parent);
    tela.exec();
}

void Tfrmcnf::montar_tela()
{
    auto* banner = new QLabel(QStringLiteral("Quitação de Contas a Receber"), this);
    QFont grande = banner->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    banner->setFont(grande);

    edtcliente = new QLineEdit(this);
    edtcliente->setObjectName(QStringLiteral("edtcliente"));
    edtnomecliente = new QLineEdit(this);
    edtnomecliente->setReadOnly(true);
    edtnomecliente->setFocusPolicy(Qt::NoFocus);
    edtdocumento = new QLineEdit(this);
    edtdocumento->setObjectName(QStringLiteral("edtdocumento"));
    edtprocurar = new QLineEdit(this);
    edtprocurar->setReadOnly(true);
    edtprocurar->setFocusPolicy(Qt::NoFocus);
    cbsituacao = new QComboBox(this);
    cbsituacao->addItems({QStringLiteral("Pendentes"), QStringLiteral("Recebidas"), QStringLiteral("Tudo")});
    cbdata = new QComboBox(this);
    cbdata->addItems({QStringLiteral("Vencimento"), QStringLiteral("Dt.Pgto"), QStringLiteral("Emissão"),
                      QStringLiteral("Sem")});
    cbtipo = new QComboBox(this);
    cbtipo->addItems({QStringLiteral("00 - Tudo"), QStringLiteral("01 - Titulo / Duplicata"),
                      QStringLiteral("02 - Cheque"), QStringLiteral("03 - Informal")});
    cbmarcacao = new QComboBox(this);
    cbmarcacao->addItems({QStringLiteral("Tudo"), QStringLiteral("Marcados"), QStringLiteral("Desmarcados")});
    edtde = new QDateEdit(this);
    edtate = new QDateEdit(this);
    // Both date boxes accept dates from 01/01/1800, the earliest date the filter opens with.
    for (QDateEdit* d : {edtde, edtate}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumDate(QDate(1800, 1, 1));
    }

    auto* filtros = new QFormLayout;
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtcliente, 1);
    linhaCliente->addWidget(edtnomecliente, 4);
    filtros->addRow(QStringLiteral("Cliente"), linhaCliente);
    filtros->addRow(QStringLiteral("Situação"), cbsituacao);
    auto* linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(cbdata);
    linhaDatas->addWidget(edtde);
    linhaDatas->addWidget(edtate);
    filtros->addRow(QStringLiteral("Filtrar por data de"), linhaDatas);
    filtros->addRow(QStringLiteral("Documento"), edtdocumento);
    filtros->addRow(QStringLiteral("Tipo de título"), cbtipo);
    filtros->addRow(QStringLiteral("Marcação"), cbmarcacao);
    filtros->addRow(QStringLiteral("Procurar por"), edtprocurar);

    // The 11 columns must match, in order, the 11 cells built for each row in mostrar.
    dbgrid = new QTableWidget(0, 11, this);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->setHorizontalHeaderLabels({QStringLiteral("Marca"), QStringLiteral("Nro"), QStringLiteral("Cliente"),
                                       QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                       QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Juros"),
                                       QStringLiteral("Multa"), QStringLiteral("Corrigido"),
                                       QStringLiteral("Dt.Pgto")});
    dbgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid->verticalHeader()->hide();
    // The grid and the two entry fields are filtered, so Enter and typed letters are handled per
    // widget before the dialog's own keyPressEvent.
    dbgrid->installEventFilter(this);
    for (QWidget* campo : {static_cast<QWidget*>(edtcliente), static_cast<QWidget*>(edtdocumento)})
        campo->installEventFilter(this);

    lbtotais = new QLabel(this);
    lbtotais->setObjectName(QStringLiteral("lbtotais"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botao(QStringLiteral("F3 - Carregar marcados"), this, [this] { carregar_marcados(); }));
    botoes->addWidget(botao(QStringLiteral("F2 - Abater de uma conta"), this, [this] { receber(tipo::AbatimentoTitulo); }));
    botoes->addWidget(botao(QStringLiteral("F6 - Quitar uma conta"), this,
                            [this] { receber(tipo::QuitacaoTituloComRecibo); }));
    botoes->addWidget(botao(QStringLiteral("F7 - Pagamento por conta"), this, [this] { pagamento_por_conta(); }));
    botoes->addWidget(botao(QStringLiteral("F5 - Imprimir título"), this, [this] { imprimir_titulo(); }));
    auto* abrirReceita = botao(QStringLiteral("Abrir receita"), this, [] {});
    auto* reciboAbatimento = botao(QStringLiteral("Recibo de abatimento"), this, [] {});
    app::botao_indisponivel(*abrirReceita);
    app::botao_indisponivel(*reciboAbatimento);
    // Two rows of four, so that the window fits a counter's screen.
    auto* outros = new QGridLayout;
    const QList<QPushButton*> demais{
        botao(QStringLiteral("CTRL+C - Aplicar a filtragem ao controle de CR"), this, [this] { aplicar_filtro(); }),
        botao(QStringLiteral("CTRL+B - Marcar / Desmarcar"), this, [this] { alternar_marca(); }),
        botao(QStringLiteral("CTRL+A - Selecionar tudo"), this, [this] { marcar(true); }),
        botao(QStringLiteral("CTRL+U - Desmarcar tudo"), this, [this] { marcar(false); }),
        botao(QStringLiteral("Parcelas da mesma venda"), this, [this] { relacionados(true); }),
        botao(QStringLiteral("Parcelas quitadas em grupo"), this, [this] { relacionados(false); }),
        abrirReceita,
        reciboAbatimento,
    };
    // Row i/4, column i%4; for example, the sixth button (index 5) goes to row 1, column 1.
    for (int i = 0; i < demais.size(); ++i)
        outros->addWidget(demais[i], i / 4, i % 4);
    auto* ordem = new QLabel(QStringLiteral("Ordenar por: F8 - Emissão   F9 - Nome   F10 - Vencimento   "
                                            "F11 - Dt.Pgto   ESC - Voltar"),
                             this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(filtros);
    layout->addWidget(dbgrid, 1);
    layout->addWidget(lbtotais);
    layout->addLayout(botoes);
    layout->addLayout(outros);
    layout->addWidget(ordem);
    resize(1100, 650);
}

void Tfrmcnf::aplicar_filtro()
{
    // Combo indexes are cast straight into the enums, so the order of the combo items must match
    // the order of the enum values.
    filtro_.situacao = FiltroTitulos::Situacao(cbsituacao->currentIndex());
    filtro_.dataDe = FiltroTitulos::DataDe(cbdata->currentIndex());
    filtro_.de = edtde->date();
    filtro_.ate = edtate->date();
    // Only filtro_ is corrected against today; the date boxes are not written back, so they can
    // show dates other than those the query used.
    corrige_datas(filtro_, ctx_.clock.today());
    filtro_.documento = edtdocumento->text();
    filtro_.tipo = cbtipo->currentIndex();
    filtro_.marcacao = FiltroTitulos::Marcacao(cbmarcacao->currentIndex());
    filtro_.procurar = edtprocurar->text();
    // The current row is kept and reselected, clamped to the new list; row 7 with 5 titles listed
    // becomes row 4.
    const int linha = dbgrid->currentRow();
    app::guarda_erro_banco(ctx_.alerts, [&] {
        titulos_ = filtrar_titulos(ctx_.shared, filtro_, ctx_.clock.today(), marcados_);
        // The one-shot links hold for this listing only.
        filtro_.cupom.reset();
        filtro_.movimentocaixa.reset();
    });
    // The grid is redrawn even when the query reported an error, from whatever titulos_ holds.
    mostrar();
    if (!titulos_.empty())
        dbgrid->selectRow(std::clamp(linha, 0, int(titulos_.size()) - 1));
}

void Tfrmcnf::mostrar()
{
    // Totals are recomputed on each redraw, so toggling one mark updates the selected total at
    // once.
    totais_ = totalizar(titulos_, ctx_.clock.today(), marcados_);
    dbgrid->setRowCount(int(titulos_.size()));
    for (int i = 0; i < int(titulos_.size()); ++i) {
        const TituloReceber& t = titulos_[std::size_t(i)];
        const QStringList celulas{marcados_.contains(t.nro) ? QStringLiteral("X") : QString(),
                                  QString::number(t.nro),
                                  t.nome,
                                  t.documento,
                                  data_curta(t.data),
                                  data_curta(t.vencimento),
                                  dinheiro(t.valor),
                                  dinheiro(t.encargos.vl_juro),
                                  dinheiro(t.encargos.vl_multa),
                                  dinheiro(t.encargos.vl_total),
                                  data_curta(t.dtbaixa)};
        for (int c = 0; c < celulas.size(); ++c)
            dbgrid->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    const TotaisTitulos& s = totais_;
    lbtotais->setText(QStringLiteral("Nominal devedor R$ %1   Vencido mais de 30 dias R$ %2   Vencido até 30 dias R$ %3"
                                     "   A Vencer R$ %4\nJuros R$ %5   Multas R$ %6   Total geral R$ %7"
                                     "   Total selecionado para pagar R$ %8")
                          .arg(dinheiro(s.nominal), dinheiro(s.vencido_mais_30), dinheiro(s.vencido_ate_30),
                               dinheiro(s.a_vencer), dinheiro(s.juros), dinheiro(s.multas), dinheiro(s.total_geral),
                               dinheiro(s.selecionado)));
}

const TituloReceber* Tfrmcnf::atual() const
{
    // currentRow() is -1 on an empty grid, which gives nullptr; every caller checks it.
    const int linha = dbgrid->currentRow();
    if (linha < 0 || linha >= int(titulos_.size()))
        return nullptr;
    return &titulos_[std::size_t(linha)];
}

void Tfrmcnf::alternar_marca()
{
    const TituloReceber* t = atual();
    if (!t)
        return;
    // remove() returns false when the number was not marked, and then it is inserted, so one call
    // toggles.
    if (!marcados_.remove(t->nro))
        marcados_.insert(t->nro);
    mostrar();
}

void Tfrmcnf::marcar(bool marca)
{
    // Only the titles listed change; marks on titles hidden by the current filter stay as they
    // were.
    for (const TituloReceber& t : titulos_) {
        if (marca)
            marcados_.insert(t.nro);
        else
            marcados_.remove(t.nro);
    }
    mostrar();
}

void Tfrmcnf::carregar_marcados()
{
    // Nothing happens when the selected total, compared in cents, is zero or less, or when no sale
    // hook was given.
    if (core::to_cents(totais_.selecionado) <= 0 || !ctx_.carregar_na_venda)
        return;
    if (!ctx_.alerts.ask(kPerguntaBaixarMarcados))
        return;
    std::vector<TituloReceber> escolhidos;
    // Marked titles that are already paid are left out of what goes into the sale.
    for (const TituloReceber& t : titulos_)
        if (marcados_.contains(t.nro) && !t.baixado)
            escolhidos.push_back(t);
    // The dialog closes only when the hook ran with no database error reported.
    if (app::guarda_erro_banco(ctx_.alerts, [&] { ctx_.carregar_na_venda(escolhidos); }))
        accept();
}

void Tfrmcnf::receber(int tipoOperacao)
{
    const TituloReceber* t = atual();
    if (!t || !ctx_.pagar)
        return;
    if (t->baixado) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kTituloJaBaixado);
        return;
    }
    sale::ArgumentosPagamento args;
    args.tipo_operacao = tipoOperacao;
    // The amount offered is the corrected total: value plus interest and fine.
    args.valor_operacao = t->encargos.vl_total;
    args.alvo.titulo = t->nro;
    ctx_.pagar(args);
    // The list is refreshed whatever the payment screen answered, so a recorded payment shows at
    // once.
    aplicar_filtro();
}

void Tfrmcnf::pagamento_por_conta()
{
    if (filtro_.cliente <= 0) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kSemClienteSelecionado);
        return;
    }
    if (!ctx_.pagar)
        return;
    sale::ArgumentosPagamento args;
    args.tipo_operacao = tipo::PagamentoPorConta;
    // The amount is the general total of the current listing, so it depends on the filters in
    // force.
    args.valor_operacao = totais_.total_geral;
    args.alvo.cliente_titulos = filtro_.cliente;
    ctx_.pagar(args);
    aplicar_filtro();
}

void Tfrmcnf::imprimir_titulo()
{
    const TituloReceber* t = atual();
    if (!t) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kTituloNaoSelecionado);
        return;
    }
    if (!ctx_.imprimir)
        return;
    app::guarda_erro_banco(ctx_.alerts, [&] {
        ctx_.imprimir(titulo_impresso(*t, documento_do_cliente(ctx_.shared, t->codigo),
                                      tolerancia_da_loja(ctx_.shared)));
    });
}

void Tfrmcnf::cliente_digitado()
{
    const QString texto = edtcliente->text().trimmed();
    std::optional<int> codigo;
    // An empty field opens the customer search. If nothing is chosen, the customer filter is
    // cleared and the listing refreshed.
    if (texto.isEmpty()) {
        if (ctx_.buscar_cliente)
            codigo = ctx_.buscar_cliente(this);
        if (!codigo) {
            filtro_.cliente = 0;
            edtnomecliente->clear();
            aplicar_filtro();
            return;
        }
    } else {
        // Text that is not a number gives 0, which is then looked up like any other code.
        codigo = texto.toInt();
    }
    const QVariant nome =
        ctx_.shared.scalar(QStringLiteral("select nome from cliente where codigo=?"), {*codigo});
    // No row gives an invalid value, and a null name a null one; both count as not found and clear
    // the customer filter.
    if (!nome.isValid() || nome.isNull()) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kCadastroNaoEncontrado);
        edtcliente->clear();
        edtnomecliente->clear();
        filtro_.cliente = 0;
    } else {
        edtcliente->setText(QString::number(*codigo));
        edtnomecliente->setText(nome.toString());
        filtro_.cliente = *codigo;
    }
    aplicar_filtro();
    dbgrid->setFocus();
}

void Tfrmcnf::relacionados(bool mesmaVenda)
{
    const TituloReceber* t = atual();
    // Same sale follows the title's cupom, grouped payment its movimentocaixa; no current row
    // gives 0, which is refused.
    const qint64 link = !t ? 0 : mesmaVenda ? t->cupom : t->movimentocaixa;
    if (link <= 0) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kRelacionamentoNaoEncontrado);
        return;
    }
    (mesmaVenda ? filtro_.cupom : filtro_.movimentocaixa) = link;
    // The other filters are widened on the widgets themselves, because aplicar_filtro reads the
    // widgets; every linked installment then shows, paid or not and whatever its dates.
    cbmarcacao->setCurrentIndex(int(FiltroTitulos::Marcacao::Tudo));
    cbsituacao->setCurrentIndex(int(FiltroTitulos::Situacao::Tudo));
    cbdata->setCurrentIndex(int(FiltroTitulos::DataDe::Sem));
    aplicar_filtro();
}

void Tfrmcnf::ordenar(FiltroTitulos::Ordem ordem)
{
    filtro_.ordem = ordem;
    aplicar_filtro();
}

bool Tfrmcnf::tecla(QKeyEvent* e)
{
    // With Ctrl held, only C, B, A and U are handled; any other Ctrl combination, F-keys included,
    // is not handled here.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl) {
        switch (e->key()) {
        case Qt::Key_C: aplicar_filtro(); return true;
        case Qt::Key_B: alternar_marca(); return true;
        case Qt::Key_A: marcar(true); return true;
        case Qt::Key_U: marcar(false); return true;
        default: return false;
        }
    }
    switch (e->key()) {
    case Qt::Key_F2: receber(tipo::AbatimentoTitulo); return true;
    case Qt::Key_F3: carregar_marcados(); return true;
    case Qt::Key_F5: imprimir_titulo(); return true;
    case Qt::Key_F6: receber(tipo::QuitacaoTituloComRecibo); return true;
    case Qt::Key_F7: pagamento_por_conta(); return true;
    case Qt::Key_F8: ordenar(FiltroTitulos::Ordem::Emissao); return true;
    case Qt::Key_F9: ordenar(FiltroTitulos::Ordem::Nome); return true;
    case Qt::Key_F10: ordenar(FiltroTitulos::Ordem::Vencimento); return true;
    case Qt::Key_F11: ordenar(FiltroTitulos::Ordem::Pagamento); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return false;
    }
}

bool Tfrmcnf::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Entering a customer runs a query, so database errors are caught and reported here.
    if (watched == edtcliente && enter) {
        app::guarda_erro_banco(ctx_.alerts, [this] { cliente_digitado(); });
        return true;
    }
    if (watched == edtdocumento && enter) {
        aplicar_filtro();
        dbgrid->setFocus();
        return true;
    }
    if (watched == dbgrid) {
        if (enter) {
            carregar_marcados();
            return true;
        }
        // Typed text searches the names, upper case; Backspace takes back.
        if (e->key() == Qt::Key_Backspace) {
            QString texto = edtprocurar->text();
            texto.chop(1);
            edtprocurar->setText(texto);
            aplicar_filtro();
            return true;
        }
        const QString texto = e->text();
        // Ctrl combinations and '*' are not taken as search text; typing "jo" makes the search
        // "JO".
        if (!(e->modifiers() & Qt::ControlModifier) && texto.size() == 1 && texto[0].isPrint() &&
            texto[0] != u'*') {
            edtprocurar->setText(edtprocurar->text() + texto.toUpper());
            aplicar_filtro();
            return true;
        }
    }
    // Other keys on the watched widgets go to tecla, so F-keys work while a field has focus;
    // anything unhandled falls through to the default filter.
    return tecla(e) || QDialog::eventFilter(watched, event);
}

void Tfrmcnf::keyPressEvent(QKeyEvent* event)
{
    if (!tecla(event))
        QDialog::keyPressEvent(event);
}

} // namespace kv::customers
