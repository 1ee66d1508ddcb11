/*
 * Lets the operator confirm or adjust a surcharge on a payment value. Rate, surcharge amount and
 * total are three views of one TaxaEncargos calculation. Leaving any editable field passes its
 * value to the matching sair_ method, then rewrites all four fields from the calculation, so the
 * other fields follow the one just edited. perguntar returns the confirmed rate, or the rate
 * passed in when the dialog was cancelled.
 */
#include "closing/screens/frmtaxa.h"

#include "ui/campos_entrada.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmtaxa::Tfrmtaxa(double valor, double taxa, platform::Alerts& alerts, QWidget* parent)
    : QDialog(parent), calculo_(valor, taxa), alerts_(alerts)
{
    setWindowTitle(QStringLiteral("Taxa de encargos"));
    setModal(true);
    // The value field gets no event filter and no handler; it only displays calculo_.valor().
    edtvalor = app::campo_valor("edtvalor", this, true);
    edttaxa = app::campo_valor("edttaxa", this);
    edtencargos = app::campo_valor("edtencargos", this);
    edttotal = app::campo_valor("edttotal", this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor R$"), edtvalor);
    form->addRow(QStringLiteral("Taxa de encargos %"), edttaxa);
    form->addRow(QStringLiteral("Valor dos encargos R$"), edtencargos);
    form->addRow(QStringLiteral("Total R$"), edttotal);
    for (QLineEdit* edit : {edttaxa, edtencargos, edttotal})
        edit->installEventFilter(this);
    connect(edttaxa, &QLineEdit::editingFinished, this, [this] {
        calculo_.sair_taxa(app::valor_campo(edttaxa));
        mostrar();
    });
    connect(edtencargos, &QLineEdit::editingFinished, this, [this] {
        calculo_.sair_encargos(app::valor_campo(edtencargos));
        mostrar();
    });
    connect(edttotal, &QLineEdit::editingFinished, this, [this] {
        calculo_.sair_total(app::valor_campo(edttotal));
        mostrar();
    });

    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btconfirmar"));
    auto* cancelar = new QPushButton(QStringLiteral("ESC - Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btcancelar"));
    // With no focus and no auto-default, Enter in a field reaches the event filter instead of
    // clicking a button, and focus stays in the three fields.
    for (QPushButton* b : {confirmar, cancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    connect(confirmar, &QPushButton::clicked, this, &Tfrmtaxa::btconfirmarClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    mostrar();
    edttaxa->setFocus();
    edttaxa->selectAll();
}

void Tfrmtaxa::mostrar()
{
    app::mostrar_valor(edtvalor, calculo_.valor());
    app::mostrar_valor(edttaxa, calculo_.taxa());
    app::mostrar_valor(edtencargos, calculo_.encargos());
    app::mostrar_valor(edttotal, calculo_.total());
}

double Tfrmtaxa::taxa() const
{
    // Without a confirmation the original rate comes back even if fields were edited, so Esc
    // discards every change.
    return confirmada_ ? calculo_.taxa() : calculo_.taxa_inicial();
}

void Tfrmtaxa::btconfirmarClick()
{
    // The calculation decides whether the current figures can be confirmed. If not, the dialog
    // stays open with a beep and kValorInvalidoCalculo.
    if (!calculo_.confirmavel()) {
        alerts_.beep();
        alerts_.message(kValorInvalidoCalculo);
        return;
    }
    confirmada_ = true;
    accept();
}

double Tfrmtaxa::perguntar(double valor, double taxa, platform::Alerts& alerts, QWidget* parent)
{
    Tfrmtaxa janela(valor, taxa, alerts, parent);
    janela.exec();
    return janela.taxa();
}

bool Tfrmtaxa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const QList<QLineEdit*> ordem{edttaxa, edtencargos, edttotal};
    const int i = int(ordem.indexOf(static_cast<QLineEdit*>(watched)));
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The filter consumes the key before the line edit sees it, so editingFinished has not
        // fired. The total is applied here first, then confirmation is attempted.
        if (watched == edttotal) {
            calculo_.sair_total(app::valor_campo(edttotal));
            mostrar();
            btconfirmarClick();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Down:
        // Indices are clamped at the ends, so Down or Enter on encargos stays in the list. Moving
        // focus away fires the left field's editingFinished, which recalculates.
        ordem.at(std::min(i + 1, int(ordem.size()) - 1))->setFocus();
        return true;
    case Qt::Key_Up:
        ordem.at(std::max(i - 1, 0))->setFocus();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace kv::closing
