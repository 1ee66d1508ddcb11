/*
 * Edits the delivery address stored for sale `numero`. The address is read through
 * `ler_entrega_cupom` when the dialog is built, and on "Salvar" the four fields are written back
 * with `gravar_entrega_cupom` inside `guarda_erro_banco`. If the write fails, the dialog stays
 * open so the operator can try again or leave with ESC. `editar` reports true only when the dialog
 * was accepted, and that happens only after a successful write.
 */
#include "closing/screens/frmendentrega.h"

#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"
#include "closing/dados_venda_entrega.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::closing {

Tfrmendentrega::Tfrmendentrega(data::Connection& shared, platform::Alerts& alerts, int numero, QWidget* parent)
    : JanelaDados(parent), shared_(shared), alerts_(alerts), numero_(numero),
      edtenderecoentrega(app::campo_texto("edtenderecoentrega", this, 60)),
      edtbairroentrega(app::campo_texto("edtbairroentrega", this, 30)),
      edtcidadeentrega(app::campo_texto("edtcidadeentrega", this, 30)), edtobsentrega(app::campo_texto("edtobsentrega", this, 60))
{
    setObjectName(QStringLiteral("frmendentrega"));
    setWindowTitle(QStringLiteral("Endereço de entrega"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Endereço"), edtenderecoentrega);
    campos->addRow(QStringLiteral("Bairro"), edtbairroentrega);
    campos->addRow(QStringLiteral("Cidade"), edtcidadeentrega);
    campos->addRow(QStringLiteral("Obs."), edtobsentrega);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("Salvar"));
    layout->addLayout(botoes.row);

    // The fields start from the stored address, so saving without changes writes the same values
    // back.
    const EnderecoEntrega entrega = ler_entrega_cupom(shared_, numero_);
    edtenderecoentrega->setText(entrega.endereco);
    edtbairroentrega->setText(entrega.bairro);
    edtcidadeentrega->setText(entrega.cidade);
    edtobsentrega->setText(entrega.obs);
    ordem({edtenderecoentrega, edtbairroentrega, edtcidadeentrega, edtobsentrega});
    focar(edtenderecoentrega);
}

void Tfrmendentrega::accept()
{
    const QString titulo = QStringLiteral("Erro ao gravar o endereço de entrega !");
    const bool gravou = app::guarda_erro_banco(alerts_, titulo, [this] {
        gravar_entrega_cupom(shared_, numero_,
                             {edtenderecoentrega->text(), edtbairroentrega->text(), edtcidadeentrega->text(),
                              edtobsentrega->text()});
    });
    // After a failed write the dialog is not accepted, so `editar` returns false if the operator
    // then leaves.
    if (!gravou)
        return;
    JanelaDados::accept();
}

bool Tfrmendentrega::editar(QWidget* parent, data::Connection& shared, platform::Alerts& alerts, int numero)
{
    Tfrmendentrega janela(shared, alerts, numero, parent);
    return janela.exec() == QDialog::Accepted;
}

} // namespace kv::closing
