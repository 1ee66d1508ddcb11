/*
 * Edits a sale's discount as a percentage, an amount or a net value, with the gross shown
 * read-only. Leaving any editable field recomputes all four from the gross captured at opening. On
 * OK the net field decides the final discount. A net above `liquidoAtual` posts the difference to
 * item `linha_` as a surcharge through `acrescentar_ao_item`, guarded by `guarda_erro_banco`. Only
 * after that succeeds is the result stored in `confirmado_`, which `editar` returns once `exec`
 * ends.
 */
#include "closing/screens/frmdescontos.h"

#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"
#include "core/rounding.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::closing {

// Shown when `acrescentar_ao_item` reports that no item took the surcharge.
inline const QString kSemItemParaAcrescimo = QStringLiteral("Não há ítem na venda para receber o acréscimo !");

Tfrmdescontos::Tfrmdescontos(data::Connection& local, platform::Alerts& alerts, qint64 linha, const Descontos& atual,
                             double liquidoAtual, QWidget* parent)
    : JanelaDados(parent), local_(local), alerts_(alerts), linha_(linha), liquidoAtual_(liquidoAtual),
      edtbruto(app::campo_leitura("edtbruto", this)), edtpercentual(app::campo_valor("edtpercentual", this)),
      edtvalor(app::campo_valor("edtvalor", this)), edtliquido(app::campo_valor("edtliquido", this))
{
    setObjectName(QStringLiteral("frmdescontos"));
    setWindowTitle(QStringLiteral("Descontos"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Valor Bruto R$"), edtbruto);
    campos->addRow(QStringLiteral("F2 - Desconto %"), edtpercentual);
    campos->addRow(QStringLiteral("Desconto R$"), edtvalor);
    campos->addRow(QStringLiteral("Líquido R$"), edtliquido);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - OK")).row);

    // The fields are first derived from the gross and the amount, and then the percentage field is
    // overwritten with the stored `atual.percentual` instead of the derived one.
    mostrar(descontos_por_valor(atual.bruto, atual.valor));
    app::mostrar_valor(edtpercentual, atual.percentual);
    // The gross is captured by value, so every later recomputation starts from the gross the
    // dialog opened with, whatever the fields show.
    const double bruto = atual.bruto;
    connect(edtpercentual, &QLineEdit::editingFinished, this,
            [this, bruto] { mostrar(descontos_por_percentual(bruto, app::valor_campo(edtpercentual))); });
    connect(edtvalor, &QLineEdit::editingFinished, this,
            [this, bruto] { mostrar(descontos_por_valor(bruto, app::valor_campo(edtvalor))); });
    connect(edtliquido, &QLineEdit::editingFinished, this,
            [this, bruto] { mostrar(descontos_por_liquido(bruto, app::valor_campo(edtliquido))); });
    ordem({edtpercentual, edtvalor, edtliquido});
    aoTecla(Qt::Key_F2, [this] { focar(edtpercentual); });
    focar(edtpercentual);
}

void Tfrmdescontos::mostrar(const Descontos& d)
{
    app::mostrar_valor(edtbruto, d.bruto);
    app::mostrar_valor(edtpercentual, d.percentual);
    app::mostrar_valor(edtvalor, d.valor);
    app::mostrar_valor(edtliquido, d.liquido);
}

void Tfrmdescontos::accept()
{
    const double bruto = app::valor_campo(edtbruto);
    // The field being typed counts, even before it was left.
    if (focusWidget() == edtpercentual)
        mostrar(descontos_por_percentual(bruto, app::valor_campo(edtpercentual)));
    else if (focusWidget() == edtvalor)
        mostrar(descontos_por_valor(bruto, app::valor_campo(edtvalor)));
    // Whichever field was edited last, the final discount is derived again from the net field.
    const Descontos d = descontos_por_liquido(bruto, app::valor_campo(edtliquido));
    // The comparison is done in cents. For example, a current net of 50.00 and a new net of 52.50
    // give 5250 - 5000 = 250, so 2.50 is posted as the surcharge.
    const qint64 acima = core::to_cents(d.liquido) - core::to_cents(liquidoAtual_);
    // This starts true so that the check below passes when no surcharge is due.
    bool acrescentou = true;
    // If the guarded database call fails, the dialog stays open and nothing is confirmed.
    if (acima > 0 && !app::guarda_erro_banco(alerts_, QStringLiteral("Erro ao lançar o acréscimo !"),
                               [&] { acrescentou = acrescentar_ao_item(local_, linha_, double(acima) / 100); }))
        return;
    if (!acrescentou) {
        alerts_.beep();
        alerts_.message(kSemItemParaAcrescimo);
        return;
    }
    // The fields are refreshed and `confirmado_` is set only past both checks, so ESC, or any
    // refusal followed by ESC, leaves `editar` returning nothing.
    mostrar(d);
    confirmado_ = d;
    JanelaDados::accept();
}

std::optional<Descontos> Tfrmdescontos::editar(QWidget* parent, data::Connection& local, platform::Alerts& alerts,
                                               qint64 linha, const Descontos& atual, double liquidoAtual)
{
    Tfrmdescontos janela(local, alerts, linha, atual, liquidoAtual, parent);
    janela.exec();
    return janela.confirmado();
}

Tfrmdescontos::~Tfrmdescontos()
{
    silenciar_campos();
}

} // namespace kv::closing
