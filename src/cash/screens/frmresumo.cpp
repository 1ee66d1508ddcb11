/*
 * Modal screen that shows what the current shift's drawer should hold and what was cancelled in
 * it, prints that summary, and closes the shift. The constructor builds the totals panel and the
 * tabbed detail grids, then calcular fills them from resumir_turno and cancelamentos_do_turno. It
 * keeps both results in resumo_ and cancelamentos_, which the grids, both prints and F3 read later
 * without querying again. Each command the operator starts runs through protegido, so database
 * errors are shown and the screen stays open. Closing the shift sets encerrado_ and accepts, and
 * executar hands that flag to its caller.
 */
#include "cash/screens/frmresumo.h"

#include "cash/fechamento_turno.h"
#include "cash/impressao_resumo_turno.h"
#include "cash/screens/grades_resumo.h"
#include "ui/grade_leitura.h"
#include "cash/screens/totais_resumo.h"
#include "ui/date_field.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::cash {
namespace {

const QString kTitulo = QStringLiteral("Resumo e fechamento de Turno");

} // namespace

Tfrmresumo::Tfrmresumo(ContextoResumo contexto, QWidget* parent) : QDialog(parent), ctx_(std::move(contexto))
{
    setWindowTitle(QStringLiteral("Resumo de terminal"));
    setModal(true);
    lbtitulo = new QLabel(kTitulo, this);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    lbtitulo->setStyleSheet(QStringLiteral("color: navy"));

    // Each button's object name, caption and handler; the loop below builds them in this order, so
    // a new command needs a row here and, for its shortcut, a case in keyPressEvent.
    struct Comando {
        const char* nome;
        const char* texto;
        void (Tfrmresumo::*acao)();
    };
    const Comando comandos[] = {
        {"btabrevenda", "F3 - Ver movimento", &Tfrmresumo::btabrevendaClick},
        {"btimprimir", "F5 - Impressão 80mm", &Tfrmresumo::resumo40},
        {"btfechar", "F6 - Encerrar turno", &Tfrmresumo::btfecharClick},
        {"btimprimirw", "F7 - Impresão Gráfica", &Tfrmresumo::resumow},
    };
    auto* botoes = new QHBoxLayout;
    for (const Comando& comando : comandos) {
        auto* bt = new QPushButton(QString::fromUtf8(comando.texto), this);
        bt->setObjectName(QLatin1String(comando.nome));
        // With NoFocus the buttons never take focus from the grids, and with autoDefault off Enter
        // never clicks one.
        bt->setFocusPolicy(Qt::NoFocus);
        bt->setAutoDefault(false);
        connect(bt, &QPushButton::clicked, this, comando.acao);
        botoes->addWidget(bt);
    }
    chkdetalhes = new QCheckBox(QStringLiteral("F2 - Imprimir detalhes"), this);
    chkdetalhes->setObjectName(QStringLiteral("chkdetalhes"));
    chkdetalhes->setFocusPolicy(Qt::NoFocus);
    botoes->addWidget(chkdetalhes);
    auto* btvoltar = new QPushButton(QStringLiteral("ESC - Voltar"), this);
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    btvoltar->setFocusPolicy(Qt::NoFocus);
    btvoltar->setAutoDefault(false);
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(btvoltar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtitulo);
    layout->addWidget(criar_totais());
    layout->addWidget(criar_detalhes());
    layout->addLayout(botoes);
    // The first calculation runs inside the constructor, before the screen is shown, so
    // mostrar_passo skips its repaint there. An error here is shown by the guard and leaves
    // whatever was computed before it.
    protegido([this] { calcular(); });
}

QWidget* Tfrmresumo::criar_totais()
{
    auto* painel = new QWidget(this);
    // The TotaisResumo layout is placed into the panel's own layout further down.
    totais_ = new TotaisResumo(painel);
    gridformas = grade_formas(painel);
    gridoperacoes = grade_operacoes(painel);
    lbreceitasqtde = rotulo_valor("lbreceitasqtde", painel);
    lbreceitasvalor = rotulo_valor("lbreceitasvalor", painel);
    lbitensqtde = rotulo_valor("lbitensqtde", painel);
    lbitensvalor = rotulo_valor("lbitensvalor", painel);

    auto* formas = new QGroupBox(QStringLiteral("Resumo dos valores em caixa"), painel);
    (new QVBoxLayout(formas))->addWidget(gridformas);
    auto* operacoes = new QGroupBox(QStringLiteral("Resumo dos lançamentos"), painel);
    (new QVBoxLayout(operacoes))->addWidget(gridoperacoes);
    // Builds one group box of count and amount labels; it is used twice, for receipts and for
    // items.
    const auto cancelamento = [painel](const QString& titulo, QLabel* qtde, QLabel* valor) {
        auto* caixa = new QGroupBox(titulo, painel);
        auto* campos = new QFormLayout(caixa);
        campos->addRow(QStringLiteral("Cancelamentos Qtd."), qtde);
        campos->addRow(QStringLiteral("Cancelamentos R$"), valor);
        return caixa;
    };
    auto* colunaCancelamentos = new QVBoxLayout;
    colunaCancelamentos->addWidget(
        cancelamento(QStringLiteral("Cancelamento de Receitas"), lbreceitasqtde, lbreceitasvalor));
    colunaCancelamentos->addWidget(cancelamento(QStringLiteral("Cancelamento de Itens"), lbitensqtde, lbitensvalor));
    auto* layout = new QHBoxLayout(painel);
    layout->addLayout(totais_->layout());
    layout->addWidget(formas);
    layout->addWidget(operacoes);
    layout->addLayout(colunaCancelamentos);
    return painel;
}

QWidget* Tfrmresumo::criar_detalhes()
{
    auto* caixa = new QGroupBox(QStringLiteral("Detalhamento do movimento"), this);
    abas_ = new QTabWidget(caixa);
    gridmovimentos = grade_movimentos(abas_);
    griddevolucoes = app::grade_leitura("griddevolucoes", {"Código", "Referência", "Descrição", "UN", "Marca / Fábrica", "Qtde"},
                           abas_);
    gridcancelados = app::grade_leitura("gridcancelados",
                           {"Data", "Hora", "Descrição", "Qtde", "Valor R$", "Operador", "Nome do Operador"}, abas_);
    abas_->addTab(gridmovimentos, QStringLiteral("Operações"));
    abas_->addTab(griddevolucoes, QStringLiteral("Receitas cancelada (Produtos)"));
    abas_->addTab(gridcancelados, QStringLiteral("Produtos cancelados"));
    // The cancelled items are loaded again every time the third tab opens, so index 2 must keep
    // matching the order of the addTab calls above.
    connect(abas_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2)
            protegido([this] {
                cancelamentos_.itens = itens_cancelados(ctx_.shared, ctx_.turno);
                mostrar_itens_cancelados();
            });
    });
    (new QVBoxLayout(caixa))->addWidget(abas_);
    return caixa;
}

// Queries both results first and then fills every widget from them. It is also run again after F3,
// and it ends with the title back in navy, the first tab current and focus on gridformas.
void Tfrmresumo::calcular()
{
    mostrar_passo(QStringLiteral("Calculando Formas de Pagamento..."));
    resumo_ = resumir_turno(ctx_.shared, ctx_.turno);
    mostrar_passo(QStringLiteral("Calculando cancelamentos..."));
    cancelamentos_ = cancelamentos_do_turno(ctx_.shared, ctx_.turno);
    mostrar_passo(QStringLiteral("Calculando operações..."));
    totais_->mostrar(resumo_);
    mostrar_formas(gridformas, resumo_.formas);
    mostrar_operacoes(gridoperacoes, resumo_.operacoes);
    mostrar_movimentos(gridmovimentos, resumo_.movimentos);
    mostrar_passo(QStringLiteral("Calculando cupons cancelados..."));
    mostrar_cancelamentos();
    lbtitulo->setText(kTitulo);
    lbtitulo->setStyleSheet(QStringLiteral("color: navy"));
    abas_->setCurrentIndex(0);
    gridformas->setFocus();
}

// A long shift takes a moment to add up: the title says which step runs, in
// red, painted at once since the work holds the event loop.
void Tfrmresumo::mostrar_passo(const QString& passo)
{
    // The title turns red while a step runs; repaint is forced because the work holds the event
    // loop, and it is skipped while the label is not yet visible.
    lbtitulo->setText(passo);
    lbtitulo->setStyleSheet(QStringLiteral("color: red"));
    if (lbtitulo->isVisible())
        lbtitulo->repaint();
}

void Tfrmresumo::mostrar_cancelamentos()
{
    lbreceitasqtde->setText(QString::number(cancelamentos_.receitas_qtde));
    lbreceitasvalor->setText(documents::dinheiro(cancelamentos_.receitas_valor));
    lbitensqtde->setText(documents::dinheiro(double(cancelamentos_.itens.size())));
    lbitensvalor->setText(documents::dinheiro(cancelamentos_.itens_valor));
    QList<QStringList> produtos;
    for (const ProdutoCancelado& p : cancelamentos_.produtos)
        produtos << QStringList{QString::number(p.codigo), p.ref, p.descricao, p.un, p.classe, quantidade_texto(p.qtde)};
    app::preencher_grade(griddevolucoes, produtos, {0, 5});
    mostrar_itens_cancelados();
}

void Tfrmresumo::mostrar_itens_cancelados()
{
    QList<QStringList> itens;
    for (const ItemCancelado& i : cancelamentos_.itens) {
        itens << QStringList{app::date_text(i.data), documents::hora_impressa(i.hora),  i.descricao,
                             quantidade_texto(i.qtde),     documents::dinheiro(i.valor),   QString::number(i.operador),
                             i.nome_operador};
    }
    app::preencher_grade(gridcancelados, itens, {3, 4});
}

void Tfrmresumo::btabrevendaClick()
{
    protegido([this] {
        // The grid row is taken as the index into resumo_.movimentos, so the grid must list the
        // events one per row in that order. Only an event with a cupom above 0 counts as coming
        // from a sale.
        const int linha = gridmovimentos->currentRow();
        const bool deVenda = linha >= 0 && linha < int(resumo_.movimentos.size()) &&
                             resumo_.movimentos[std::size_t(linha)].cupom > 0;
        if (!deVenda) {
            ctx_.alerts.beep();
            ctx_.alerts.message(kNaoProvenienteDeVenda);
            return;
        }
        // When the terminal's local `path` row has KV_prevenda set, the browser is refused with
        // kNaoHabilitado.
        if (ctx_.local.scalar(QStringLiteral("select KV_prevenda from path")).toBool()) {
            ctx_.alerts.beep();
            ctx_.alerts.message(kNaoHabilitado);
            return;
        }
        // Without a ver_venda callback the screen reports the function as unavailable.
        if (!ctx_.ver_venda) {
            app::funcao_indisponivel(ctx_.alerts);
            return;
        }
        ctx_.ver_venda(resumo_.movimentos[std::size_t(linha)].cupom);
        // After the browser returns, the whole summary is computed again so the screen shows the
        // database as it stands at that moment.
        calcular();
    });
}

void Tfrmresumo::imprimir80()
{
    // Prints from the stored resumo_ and cancelamentos_, with no new query, taking the detail
    // flag, the host's name and the current time at the moment of printing.
    cash::imprimir80(ctx_.impressao, ctx_.alerts,
                     resumo40_turno(resumo_, cancelamentos_, ctx_.host.computer_name(), chkdetalhes->isChecked(),
                                    ctx_.clock.now()));
}

void Tfrmresumo::resumo40()
{
    protegido([this] { imprimir80(); });
}

void Tfrmresumo::resumow()
{
    // The graphic print gets the saldo computed from the events, not the closing balance stored in
    // resumo_.saldo.
    protegido([this] { imprimir_pagina(ctx_.impressao, ctx_.alerts, resumo_, resumo_.totais.saldo); });
}

void Tfrmresumo::btfecharClick()
{
    protegido([this] {
        ctx_.alerts.beep();
        if (!ctx_.alerts.ask(kDesejaFecharCaixa))
            return;
        // A summary that did not print is said so; the closing goes on.
        if (ctx_.alerts.ask(kImprimirResumo))
            imprimir80();
        // The closing mode is read from the shared database, and the session's three identities go
        // with it. If fechar_turno throws, the guard shows the error, encerrado_ stays false and
        // the screen stays open.
        FechamentoTurno(ctx_.shared, ctx_.clock, ctx_.host)
            .fechar_turno(ctx_.turno, le_modo_fechamento(ctx_.shared),
                          {ctx_.sessao.quem(), ctx_.sessao.quemfez(), ctx_.sessao.atendente()});
        encerrado_ = true;
        accept();
    });
}

void Tfrmresumo::protegido(const std::function<void()>& passo)
{
    app::guarda_erro_banco(ctx_.alerts, passo);
}

void Tfrmresumo::keyPressEvent(QKeyEvent* event)
{
    // F2 only toggles the checkbox, so it needs no error guard; the other function keys call the
    // same handlers as their buttons.
    switch (event->key()) {
    case Qt::Key_F2:
        chkdetalhes->toggle();
        return;
    case Qt::Key_F3:
        btabrevendaClick();
        return;
    case Qt::Key_F5:
        resumo40();
        return;
    case Qt::Key_F6:
        btfecharClick();
        return;
    case Qt::Key_F7:
        resumow();
        return;
    case Qt::Key_Return:
    // Enter is swallowed so QDialog's default handling never closes the screen.
    case Qt::Key_Enter:
        return;
    default:
        // Any other key, Esc included, goes to QDialog, where Esc rejects.
        QDialog::keyPressEvent(event);
    }
}

bool Tfrmresumo::executar(QWidget* parent, ContextoResumo contexto)
{
    // The dialog lives on the stack, so turno_encerrado is read after exec returns and before it
    // is destroyed.
    Tfrmresumo janela(std::move(contexto), parent);
    janela.exec();
    return janela.turno_encerrado();
}

} // namespace kv::cash
