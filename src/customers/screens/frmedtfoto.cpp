/*
 * A one-field dialog for a picture's description. editar opens it with the current text and
 * returns the field only on acceptance, so a cancelled edit leaves the caller's value alone.
 */
#include "customers/screens/frmedtfoto.h"

#include "ui/campos_entrada.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::customers {

std::optional<QString> Tfrmedtfoto::editar(QWidget* parent, const QString& descricao)
{
    Tfrmedtfoto janela(descricao, parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.descricao();
}

Tfrmedtfoto::Tfrmedtfoto(const QString& descricao, QWidget* parent) : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmedtfoto"));
    setWindowTitle(QStringLiteral("Visualização e edição de foto"));
    edtdescricao = app::campo_texto("edtdescricao", this, 60);
    edtdescricao->setText(descricao);
    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Descrição"), edtdescricao);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
    edtdescricao->setFocus();
}

QString Tfrmedtfoto::descricao() const
{
    // The text is returned as typed, without trimming.
    return edtdescricao->text();
}

} // namespace kv::customers
