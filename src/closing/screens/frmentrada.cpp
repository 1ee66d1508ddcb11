/*
 * Takes the down payment of an instalment sale. It proposes an entry value, today's date and the
 * first form of payment accepted at entry. It rebuilds the instalment table through
 * `parcelas_com_entrada` whenever the entry value, the date, the form, the charges toggle or the
 * first due date changes. `gerar_parcelas_entrada` is the single rebuild path: `gerando_` guards
 * it against re-entry, and a first due date the operator picks is kept in `data_inicial`. OK
 * rebuilds once more and posts the instalments. `lancar` runs a first rebuild before showing the
 * dialog.
 */
#include "closing/screens/frmentrada.h"

#include "ui/date_field.h"
#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"
#include "closing/screens/formas_pagamento.h"
#include "closing/screens/grade.h"
#include "closing/entrada.h"
#include "closing/pagamento.h"
#include "core/rounding.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::closing {

namespace {

// Each form as its shortcut letter (or a blank) + " - " + its description.
QString item_forma(const FormaPagamento& forma)
{
    // The prefix is always one character plus " - ", four characters in all, which `forma_entrada`
    // strips with `mid(4)`.
    return (forma.atalho.isEmpty() ? QStringLiteral(" ") : forma.atalho.left(1)) + QStringLiteral(" - ")
           + forma.descricao;
}


} // namespace

Tfrmentrada::Tfrmentrada(ContextoDados& ctx, const PlanoParcelamento& plano, double valorVenda, QWidget* parent)
    : JanelaDados(parent), ctx_(ctx), plano_(plano), valorVenda_(valorVenda),
      juro_(ctx.shared.scalar(QStringLiteral("select juro from sistema")).toDouble()),
      edtvalorvenda(app::campo_leitura("edtvalorvenda", this)), edtentrada(app::campo_valor("edtentrada", this)),
      edtdata(app::make_date_field("edtdata", this)), lbformas(new QListWidget(this)),
      dbgridparcelas(criar_grade("dbgridparcelas",
                                 {QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Forma"),
                                  QStringLiteral("Vl.Nominal R$")},
                                 0, this)),
      edttotal(app::campo_leitura("edttotal", this)), cbencargos(new QCheckBox(QStringLiteral("F2 - Incluir encargos"), this))
{
    setObjectName(QStringLiteral("frmentrada"));
    setWindowTitle(QStringLiteral("Entrada de venda parcelada"));
    lbformas->setObjectName(QStringLiteral("lbformas"));
    cbencargos->setObjectName(QStringLiteral("cbencargos"));
    // The charges box and the grid never take focus; the box is toggled through F2.
    cbencargos->setFocusPolicy(Qt::NoFocus);
    dbgridparcelas->setFocusPolicy(Qt::NoFocus);
    auto* btdata = app::botao_tecla(QStringLiteral("..."), "btdata", this);
    auto* btvencimento = app::botao_tecla(QStringLiteral("F3 - Alterar o dia de vencimento das parcelas"), "btvencimento", this);
    connect(btdata, &QPushButton::clicked, this, &Tfrmentrada::btdataClick);
    connect(btvencimento, &QPushButton::clicked, this, &Tfrmentrada::btvencimentoClick);

    auto* data = new QHBoxLayout;
    data->addWidget(edtdata);
    data->addWidget(btdata);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Valor da venda R$"), edtvalorvenda);
    campos->addRow(QStringLiteral("Valor da entrada R$"), edtentrada);
    campos->addRow(QStringLiteral("Programar entrada para"), data);
    auto* titulo = new QLabel(QStringLiteral("Crediário"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(campos);
    layout->addWidget(lbformas);
    layout->addWidget(dbgridparcelas);
    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Valor total R$"), edttotal);
    layout->addLayout(total);
    layout->addWidget(cbencargos);
    layout->addWidget(btvencimento);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("&Ok"));
    botoes.voltar->setText(QStringLiteral("ESC - Cancelar"));
    layout->addLayout(botoes.row);

    // Only forms accepted at entry are listed. With none, `setCurrentRow(0)` leaves no current
    // item, and `accept` refuses.
    for (const FormaPagamento& forma : formas_pagamento(ctx_.shared))
        if (aceita_na_entrada(forma.evento))
            lbformas->addItem(item_forma(forma));
    lbformas->setCurrentRow(0);
    cbencargos->setChecked(plano_.aplicar_juro);
    app::mostrar_valor(edtvalorvenda, valorVenda_);
    app::mostrar_valor(edtentrada, entrada_proposta(valorVenda_, plano_.parcelas));
    edtdata->setText(app::date_text(ctx_.clock.today()));

    ordem({edtentrada, edtdata, lbformas});
    aoEnter(edtdata, [this] { accept(); });
    aoEnter(lbformas, [this] { accept(); });
    aoTecla(Qt::Key_F2, [this] {
        cbencargos->setChecked(!cbencargos->isChecked());
        gerar_parcelas_entrada();
    });
    aoTecla(Qt::Key_F3, [this] { btvencimentoClick(); });
    connect(edtentrada, &QLineEdit::editingFinished, this, [this] { gerar_parcelas_entrada(); });
    // An unreadable date is replaced by today before the rebuild, so `Entrada` never gets an
    // invalid date from this path.
    connect(edtdata, &QLineEdit::editingFinished, this, [this] {
        if (!app::date_from_text(edtdata->text()).isValid())
            edtdata->setText(app::date_text(ctx_.clock.today()));
        gerar_parcelas_entrada();
    });
    // The chosen form is part of `Entrada`, so changing it rebuilds the table.
    connect(lbformas, &QListWidget::currentRowChanged, this, [this] { gerar_parcelas_entrada(); });
    // Letter keys in these two fields are intercepted by `eventFilter` as shortcuts for the forms
    // of payment.
    edtentrada->installEventFilter(this);
    edtdata->installEventFilter(this);
    focar(edtentrada);
}

QString Tfrmentrada::forma_entrada() const
{
    const QListWidgetItem* item = lbformas->currentItem();
    return item ? item->text().mid(4) : QString();
}

std::optional<QDate> Tfrmentrada::primeiro_vencimento()
{
    // Once a date has been kept, it is reused without asking again.
    if (data_inicial)
        return data_inicial;
    // A plan without a chosen first due date computes it from today on every rebuild, and nothing
    // is kept.
    if (!plano_.primeiro_vencimento_escolhido())
        return primeiro_vencimento_mensal(ctx_.clock.today(), plano_);
    // The date asked once is kept for every later rebuild; going back from
    // the date window gives up the plan.
    data_inicial = escolher_data(this, ctx_, kTituloVencimentoVenda,
                                 proposta_primeiro_vencimento(ctx_.clock.today(), plano_));
    // If the date window is left without a date, `data_inicial` stays empty, so the next rebuild
    // asks again.
    return data_inicial;
}

bool Tfrmentrada::gerar_parcelas_entrada()
{
    // Moving the focus back to a refused entry leaves the date field, whose
    // handler would rebuild and refuse once more.
    if (gerando_)
        return false;
    // The rollback clears the flag on every return below, including the early ones.
    const QScopedValueRollback<bool> gerando(gerando_, true);
    const std::optional<QDate> primeiro = primeiro_vencimento();
    if (!primeiro)
        return false;
    // A first date the operator picked sets the day of every instalment.
    PlanoParcelamento plano = plano_;
    if (data_inicial)
        plano.vencimento_dia = 32;
    const Entrada entrada{app::valor_campo(edtentrada), app::date_from_text(edtdata->text()), forma_entrada()};
    const auto parcelas =
        parcelas_com_entrada(ctx_.clock.today(), plano, *primeiro, entrada, valorVenda_, juro_, cbencargos->isChecked());
    // On refusal `parcelas_` and the grid keep the last accepted table, and the focus goes back to
    // the entry value.
    if (!parcelas) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kEntradaAcimaDaVenda);
        focar(edtentrada);
        return false;
    }
    parcelas_ = *parcelas;
    mostrar_parcelas();
    return true;
}

void Tfrmentrada::mostrar_parcelas()
{
    dbgridparcelas->setRowCount(int(parcelas_.size()));
    for (int i = 0; i < int(parcelas_.size()); ++i) {
        const Parcela& p = parcelas_[i];
        preencher_linha(dbgridparcelas, i,
                        {app::texto_valor(p.valor), app::date_text(p.venc), p.forma, app::texto_valor(p.vlnominal)});
    }
    // An empty table shows the sale value as the total.
    app::mostrar_valor(edttotal, parcelas_.empty() ? valorVenda_ : soma_parcelas(parcelas_));
}

void Tfrmentrada::btdataClick()
{
    const std::optional<QDate> data =
        escolher_data(this, ctx_, kTituloVencimentoEntrada, app::date_from_text(edtdata->text()));
    if (!data)
        return;
    edtdata->setText(app::date_text(*data));
    gerar_parcelas_entrada();
}

void Tfrmentrada::btvencimentoClick()
{
    const std::optional<QDate> data =
        escolher_data(this, ctx_, kTituloVencimentoPrimeira, app::date_from_text(edtdata->text()));
    if (!data)
        return;
    // The previous first date comes back if the rebuild with the new one is refused.
    const std::optional<QDate> anterior = data_inicial;
    data_inicial = data;
    if (!gerar_parcelas_entrada())
        data_inicial = anterior;
}

bool Tfrmentrada::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == edtentrada || watched == edtdata) && event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Any single letter is consumed here, even one that matches no form, so letters never
        // reach the value or date fields.
        if (texto.size() == 1 && texto[0].isLetter()) {
            if (const auto forma = forma_por_atalho(ctx_.shared, texto[0])) {
                const auto itens = lbformas->findItems(item_forma(*forma), Qt::MatchExactly);
                // A listed form is selected, and the selection change triggers a rebuild. A form
                // that exists but is not accepted at entry only beeps and shows the refusal
                // message.
                if (!itens.isEmpty()) {
                    lbformas->setCurrentItem(itens.first());
                } else if (!aceita_na_entrada(forma->evento)) {
                    ctx_.alerts.beep();
                    ctx_.alerts.message(kFormaRecusadaNaEntrada);
                }
            }
            return true;
        }
    }
    return JanelaDados::eventFilter(watched, event);
}

void Tfrmentrada::accept()
{
    // This covers the case where no form accepted at entry exists.
    if (!lbformas->currentItem()) {
        ctx_.alerts.beep();
        ctx_.alerts.message(kFormaRecusadaNaEntrada);
        return;
    }
    // The table is rebuilt from the fields as they stand, so a value typed but not yet left still
    // counts, and a refused entry keeps the dialog open.
    if (!gerar_parcelas_entrada())
        return;
    const bool lancou = app::guarda_erro_banco(ctx_.alerts, QStringLiteral("Erro ao lançar as parcelas !"),
                                 [this] { lancar_parcelas_entrada(ctx_.local, ctx_.shared, parcelas_); });
    if (!lancou)
        return;
    // The charges are the instalments' total minus the sale value, rounded to two decimals. For
    // example, a total of 1050.00 on a sale of 1000.00 gives 50.00.
    encargos_ = core::round_nbr5891(soma_parcelas(parcelas_) - valorVenda_, 2);
    JanelaDados::accept();
}

std::optional<double> Tfrmentrada::lancar(QWidget* parent, ContextoDados& ctx, double valorVenda, int codigoPlano)
{
    // A missing plan, or one with fewer than one instalment, is refused before any window opens.
    const std::optional<PlanoParcelamento> plano = plano_da_entrada(ctx.shared, codigoPlano);
    if (!plano || plano->parcelas < 1) {
        ctx.alerts.beep();
        ctx.alerts.message(kParcelasInvalidas);
        return std::nullopt;
    }
    Tfrmentrada janela(ctx, *plano, valorVenda, parent);
    // This first rebuild may already ask for the first due date. If it is refused, the dialog is
    // never shown.
    if (!janela.gerar_parcelas_entrada())
        return std::nullopt;
    janela.exec();
    return janela.encargos();
}

Tfrmentrada::~Tfrmentrada()
{
    silenciar_campos();
}

} // namespace kv::closing
