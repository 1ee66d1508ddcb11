/*
 * Lists the rows that relacao_por_id returns for one customer and period, with debit, credit and
 * total per identifier, and sums the totals into a footer. Printing and CSV export are handed to
 * optional callbacks in ContextoDados. When a callback is empty its button is marked unavailable,
 * and the handler checks the same callback again and reports the function as unavailable. The
 * dialog is read-only: mostrar only runs it modally.
 */
#include "closing/screens/frmrelid.h"

#include "ui/campos_entrada.h"
#include "ui/funcao_indisponivel.h"
#include "closing/screens/grade.h"
#include "closing/dados_venda_relacao.h"
#include "core/rounding.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmrelid::Tfrmrelid(ContextoDados& ctx, int cliente, const QDate& inicio, const QDate& fim, QWidget* parent)
    : KeyboardDialog(parent), ctx_(ctx), cliente_(cliente), inicio_(inicio), fim_(fim), lbtotal(new QLabel(this))
{
    setObjectName(QStringLiteral("frmrelid"));
    setWindowTitle(QStringLiteral("Relação por ID"));
    const std::vector<TotalPorId> relacao = relacao_por_id(ctx_.shared, cliente, inicio, fim);
    dbgridid = criar_grade("dbgridid",
                           {QStringLiteral("Código"), QStringLiteral("ID"), QStringLiteral("Débito"),
                            QStringLiteral("Crédito"), QStringLiteral("Total")},
                           int(relacao.size()), this);
    // Each row's total is converted with core::to_cents and summed as an integer, then divided by
    // 100 once for display. This keeps many small rows from piling up double rounding error.
    qint64 total = 0;
    for (int i = 0; i < int(relacao.size()); ++i) {
        const TotalPorId& r = relacao[i];
        preencher_linha(dbgridid, i,
                        {QString::number(r.codigo), r.idconvenio, app::texto_valor(r.debito), app::texto_valor(r.credito),
                         app::texto_valor(r.total)});
        total += core::to_cents(r.total);
    }
    lbtotal->setObjectName(QStringLiteral("lbtotal"));
    lbtotal->setText(app::texto_valor(double(total) / 100));

    auto* btimprimir = app::botao_tecla(QStringLiteral("F5 - Imprimir"), "btimprimir", this);
    auto* btexportar = app::botao_tecla(QStringLiteral("Exportar p/CSV (Excel)"), "btexportar", this);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmrelid::btimprimirClick);
    connect(btexportar, &QPushButton::clicked, this, &Tfrmrelid::btexportarClick);
    if (!ctx_.imprimirRelacao)
        app::botao_indisponivel(*btimprimir);
    if (!ctx_.exportarRelacao)
        app::botao_indisponivel(*btexportar);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Total R$"), this));
    rodape->addWidget(lbtotal);
    rodape->addStretch();
    rodape->addWidget(btimprimir);
    rodape->addWidget(btexportar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgridid);
    layout->addLayout(rodape);
    // An empty OK caption and a hidden OK button leave the key row with only its voltar button.
    const KeyButtons botoes = make_key_buttons(QString());
    botoes.ok->hide();
    layout->addLayout(botoes.row);
    resize(560, 380);
    dbgridid->setFocus();
}

void Tfrmrelid::btimprimirClick()
{
    // The callback is checked again because F5 reaches this handler directly from keyPressEvent,
    // whatever the button shows.
    if (ctx_.imprimirRelacao)
        ctx_.imprimirRelacao(this, cliente_, inicio_, fim_);
    else
        app::funcao_indisponivel(ctx_.alerts);
}

void Tfrmrelid::btexportarClick()
{
    // Same check as printing, for the export callback, which no key shortcut reaches.
    if (ctx_.exportarRelacao)
        ctx_.exportarRelacao(this, cliente_, inicio_, fim_);
    else
        app::funcao_indisponivel(ctx_.alerts);
}

void Tfrmrelid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        btimprimirClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;  // a list to read: only Esc closes it
    default:
        KeyboardDialog::keyPressEvent(event);
    }
}

void Tfrmrelid::mostrar(QWidget* parent, ContextoDados& ctx, int cliente, const QDate& inicio, const QDate& fim)
{
    Tfrmrelid janela(ctx, cliente, inicio, fim, parent);
    janela.exec();
}

} // namespace kv::closing
