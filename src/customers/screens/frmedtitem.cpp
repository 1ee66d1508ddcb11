/*
 * A dialog that edits one entry of the agreement account. editar fills the fields from a
 * LancamentoEditado. The operator types the values and picks the kind with a function key.
 * accept() validates the fields before closing, and lancamento() reads them back. The kTipos table
 * links each key, kind number and label; it drives the legend, the lbtipo label and the key
 * handling, while the chosen kind is held in tipo_.
 */
#include "customers/screens/frmedtitem.h"

#include "customers/operacoes_conta.h"
#include "ui/campos_entrada.h"
#include "ui/date_field.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::customers {
namespace {

// One row of the table: the function key, the kind number it selects, and the text shown for that
// kind.
struct TipoDoEditor {
    int tecla;
    int tipo;
    const char* texto;
};

// The legend is listed in this order. F4 is not used, and the kinds run from 0 to 5.
const TipoDoEditor kTipos[] = {
    {Qt::Key_F2, 0, "F2 - 0 - Venda de produtos"},
    {Qt::Key_F3, 1, "F3 - 1 - Cheques devolvidos e estornos de pagamentos"},
    {Qt::Key_F5, 2, "F5 - 2 - Devolução de produtos"},
    {Qt::Key_F6, 3, "F6 - 3 - Descontos"},
    {Qt::Key_F7, 4, "F7 - 4 - Abatimento / Pagamentos"},
    {Qt::Key_F8, 5, "F8 - 5 - Lançamentos manuais"},
};

} // namespace

std::optional<LancamentoEditado> Tfrmedtitem::editar(QWidget* parent, platform::Alerts& alerts,
                                                     const LancamentoEditado& inicial, bool novo)
{
    Tfrmedtitem janela(alerts, inicial, novo, parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.lancamento();
}

Tfrmedtitem::Tfrmedtitem(platform::Alerts& alerts, const LancamentoEditado& inicial, bool novo, QWidget* parent)
    : KeyboardDialog(parent), alerts_(alerts), novo_(novo), edtdata(app::make_date_field("edtdata", this)),
      edtdescricao(app::campo_texto("edtdescricao", this, 60)), edtdocumento(app::campo_texto("edtdocumento", this, 13)),
      edtdebito(app::campo_valor("edtdebito", this)), edtcredito(app::campo_valor("edtcredito", this)),
      edtdesconto(app::campo_valor("edtdesconto", this)), edtid(app::campo_texto("edtid", this, 20)),
      lbtipo(new QLabel(this))
{
    setObjectName(QStringLiteral("frmedtitem"));
    setWindowTitle(QStringLiteral("Alteração de Ítem"));
    lbtipo->setObjectName(QStringLiteral("lbtipo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Controle de convênio - Edição de ítem"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data"), edtdata);
    form->addRow(QStringLiteral("Descrição"), edtdescricao);
    form->addRow(QStringLiteral("Documento"), edtdocumento);
    form->addRow(QStringLiteral("Valor Devedor R$"), edtdebito);
    form->addRow(QStringLiteral("Valor Credor R$"), edtcredito);
    form->addRow(QStringLiteral("Desconto %"), edtdesconto);
    form->addRow(QStringLiteral("ID do Convênio"), edtid);
    form->addRow(QStringLiteral("Tipo de lançamento"), lbtipo);
    layout->addLayout(form);
    for (const TipoDoEditor& t : kTipos)
        layout->addWidget(new QLabel(QString::fromUtf8(t.texto), this));
    layout->addLayout(make_key_buttons(QStringLiteral("&Salvar")).row);

    edtdata->setText(app::date_text(inicial.data));
    edtdescricao->setText(inicial.descricao);
    edtdocumento->setText(inicial.documento);
    // Debit, credit and discount are shown through mostrar_valor and read back through
    // valor_campo, so they use the same number format.
    app::mostrar_valor(edtdebito, inicial.debito);
    app::mostrar_valor(edtcredito, inicial.credito);
    app::mostrar_valor(edtdesconto, inicial.desconto);
    edtid->setText(inicial.idconvenio);
    // If inicial.tipo matches no row of kTipos, tipo_ still takes the value but lbtipo stays
    // blank.
    tipo(inicial.tipo);
    edtdata->setFocus();
}

void Tfrmedtitem::tipo(int tipo)
{
    // tipo_ is what lancamento() returns; lbtipo only shows it.
    tipo_ = tipo;
    for (const TipoDoEditor& t : kTipos)
        if (t.tipo == tipo)
            lbtipo->setText(QString::fromUtf8(t.texto));
}

LancamentoEditado Tfrmedtitem::lancamento() const
{
    // The text fields are trimmed, so a description made only of spaces counts as empty in
    // accept(). accept() checks whether the parsed date is valid.
    return {app::date_from_text(edtdata->text()), edtdescricao->text().trimmed(), edtdocumento->text().trimmed(),
            app::valor_campo(edtdebito), app::valor_campo(edtcredito), app::valor_campo(edtdesconto),
            edtid->text().trimmed(), tipo_};
}

// The checks run in order and only the first failure is reported. For example, an empty
// description together with a discount of 150 shows only kInformeDescricao. A discount is accepted
// from 0 to 100, both ends included.
void Tfrmedtitem::accept()
{
    const LancamentoEditado l = lancamento();
    QString recusa;
    if (!l.data.isValid())
        recusa = kDataInvalida;
    else if (l.descricao.isEmpty())
        recusa = kInformeDescricao;
    else if (l.documento.isEmpty())
        recusa = kInformeDocumento;  // the summary groups the account by document
    else if (l.desconto < 0 || l.desconto > 100)
        recusa = kDescontoInvalido;
    // A rejected entry beeps, shows the message and keeps the dialog open, so exec() has not yet
    // returned to editar.
    if (!recusa.isEmpty()) {
        alerts_.beep();
        alerts_.message(recusa);
        return;
    }
    KeyboardDialog::accept();
}

// The keys in kTipos only change the kind and are used up here. Every other key, such as Enter or
// Esc, goes to KeyboardDialog.
void Tfrmedtitem::keyPressEvent(QKeyEvent* event)
{
    for (const TipoDoEditor& t : kTipos)
        if (event->key() == t.tecla) {
            tipo(t.tipo);
            return;
        }
    KeyboardDialog::keyPressEvent(event);
}

} // namespace kv::customers
