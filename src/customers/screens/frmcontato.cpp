/*
 * Edits one customer contact in a modal keyboard dialog. editar builds the dialog from a
 * ContatoCliente, runs it, and returns the field values read back through contato() only when the
 * dialog ends accepted. accept() is the gate: it checks the current values with contato_completo
 * and keeps the dialog open, with a beep and a message, while that check fails.
 */
#include "customers/screens/frmcontato.h"

#include "customers/contatos_cliente.h"
#include "ui/campos_entrada.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::customers {

std::optional<ContatoCliente> Tfrmcontato::editar(QWidget* parent, platform::Alerts& alerts,
                                                  const ContatoCliente& contato)
{
    Tfrmcontato janela(alerts, contato, parent);
    // Any result other than Accepted, such as leaving with the back key or closing the window,
    // yields nullopt, so the caller keeps its own contact unchanged.
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.contato();
}

Tfrmcontato::Tfrmcontato(platform::Alerts& alerts, const ContatoCliente& contato, QWidget* parent)
    : KeyboardDialog(parent), alerts_(alerts)
{
    setObjectName(QStringLiteral("frmcontato"));
    setWindowTitle(QStringLiteral("Contato"));
    edtnome = app::campo_texto("edtnome", this, 80);
    edtdescricao = app::campo_texto("edtdescricao", this, 40);
    edttelefone = app::campo_texto("edttelefone", this, 15);
    edtemail = app::campo_email("edtemail", this, 60);
    edtnome->setText(contato.nome);
    edtdescricao->setText(contato.descricao);
    edttelefone->setText(contato.telefone);
    edtemail->setText(contato.email);
    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Nome"), edtnome);
    formulario->addRow(QStringLiteral("Descrição"), edtdescricao);
    formulario->addRow(QStringLiteral("Telefone"), edttelefone);
    formulario->addRow(QStringLiteral("E-mail"), edtemail);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Salvar")).row);
    edtnome->setFocus();
}

ContatoCliente Tfrmcontato::contato() const
{
    // The braces fill ContatoCliente in its member order (name, description, telephone, e-mail),
    // so this list must follow any change to that order.
    return {edtnome->text(), edtdescricao->text(), edttelefone->text(), edtemail->text()};
}

void Tfrmcontato::accept()
{
    if (!contato_completo(contato())) {
        alerts_.beep();
        alerts_.message(QStringLiteral("Falta dados para salvar o registro !!"));
        // Focus goes back to the name field while the dialog stays open, ready for the missing
        // data.
        edtnome->setFocus();
        return;
    }
    // Only a complete contact reaches the base accept, which is what makes exec() return Accepted
    // in editar.
    KeyboardDialog::accept();
}

} // namespace kv::customers
