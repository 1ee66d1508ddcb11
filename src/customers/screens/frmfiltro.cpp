/*
 * A dialog that edits a CamposFiltro. Each text field is bound to one QString member through a
 * pointer-to-member stored in campos_, so building the form and reading it back in campos() walk
 * the same list. The client and supplier three-way choices are held in cliente_ and fornecedor_,
 * changed by function keys, and shown by mostrar_escolhas. filtrar runs the dialog modally and
 * returns the new filter only on acceptance.
 */
#include "customers/screens/frmfiltro.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::customers {

namespace {

using Escolha = CamposFiltro::Escolha;

QString texto_escolha(Escolha escolha, const QString& sim, const QString& nao)
{
    switch (escolha) {
    case Escolha::Sim:
        return sim;
    case Escolha::Nao:
        return nao;
    case Escolha::Todos:
        break;
    }
    return QStringLiteral("Todos");
}

} // namespace

Tfrmfiltro::Tfrmfiltro(const CamposFiltro& campos, QWidget* parent)
    : KeyboardDialog(parent), cliente_(campos.cliente), fornecedor_(campos.fornecedor)
{
    setObjectName(QStringLiteral("frmfiltro"));
    setWindowTitle(QStringLiteral("Filtragem de Cadastros"));

    auto* formulario = new QFormLayout;
    // Creates a field pre-filled from campos.*membro, adds it to the form and records the pair.
    // The call order sets both the form order and the campos_ order, so Nome comes first and is
    // the field btlimparClick focuses.
    const auto campo = [&](const QString& rotulo, QString CamposFiltro::*membro, const char* name) {
        auto* edit = new QLineEdit(campos.*membro, this);
        edit->setObjectName(QLatin1String(name));
        formulario->addRow(rotulo, edit);
        campos_.append({membro, edit});
    };
    campo(QStringLiteral("Nome"), &CamposFiltro::nome, "edtnome");
    campo(QStringLiteral("Nome fantasia"), &CamposFiltro::fantasia, "edtfantasia");
    campo(QStringLiteral("Contato"), &CamposFiltro::contato, "edtcontato");
    campo(QStringLiteral("Profissão"), &CamposFiltro::profissao, "edtprofissao");
    campo(QStringLiteral("Bairro"), &CamposFiltro::bairro, "edtbairro");
    campo(QStringLiteral("Cidade"), &CamposFiltro::cidade, "edtcidade");
    campo(QStringLiteral("UF"), &CamposFiltro::uf, "edtuf");
    campo(QStringLiteral("E-mail"), &CamposFiltro::email, "edtemail");
    campo(QStringLiteral("Telefone"), &CamposFiltro::fone, "edtfone");
    campo(QStringLiteral("Observação"), &CamposFiltro::obs, "edtobs");
    campo(QStringLiteral("Expressão contida em um ou mais campos do cadastro"), &CamposFiltro::expressao,
          "edtexpressao");

    // The labels must exist before mostrar_escolhas runs at the end of the constructor.
    lbcliente = new QLabel(this);
    lbcliente->setObjectName(QStringLiteral("lbcliente"));
    lbfornecedor = new QLabel(this);
    lbfornecedor->setObjectName(QStringLiteral("lbfornecedor"));
    formulario->addRow(QStringLiteral("F2 - Clientes / F3 - Não clientes / F5 - Todos"), lbcliente);
    formulario->addRow(QStringLiteral("F6 - Fornecedores / F7 - Não fornecedores / F8 - Todos"), lbfornecedor);

    auto* limpar = new QPushButton(QStringLiteral("&Limpar"), this);
    limpar->setObjectName(QStringLiteral("btlimpar"));
    // The button never takes focus and is not auto-default, so Enter pressed in a field is never
    // taken by "&Limpar".
    limpar->setFocusPolicy(Qt::NoFocus);
    limpar->setAutoDefault(false);
    connect(limpar, &QPushButton::clicked, this, &Tfrmfiltro::btlimparClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("ENTER - Ok"));
    botoes.row->insertWidget(0, limpar);
    layout->addLayout(botoes.row);
    mostrar_escolhas();
}

std::optional<CamposFiltro> Tfrmfiltro::filtrar(QWidget* parent, const CamposFiltro& atuais)
{
    Tfrmfiltro janela(atuais, parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.campos();
}

CamposFiltro Tfrmfiltro::campos() const
{
    // The result starts from a default CamposFiltro, and each bound member gets its field's
    // trimmed text; "  Centro " becomes "Centro". Members with no field keep their default values.
    CamposFiltro campos;
    for (const Campo& campo : campos_)
        campos.*campo.membro = campo.edit->text().trimmed();
    campos.cliente = cliente_;
    campos.fornecedor = fornecedor_;
    return campos;
}

void Tfrmfiltro::btlimparClick()
{
    // Only the text fields are emptied; the client and supplier choices stay as they were.
    for (const Campo& campo : campos_)
        campo.edit->clear();
    if (!campos_.isEmpty())
        campos_.first().edit->setFocus();
}

void Tfrmfiltro::mostrar_escolhas()
{
    lbcliente->setText(texto_escolha(cliente_, QStringLiteral("Clientes"), QStringLiteral("Não clientes")));
    lbfornecedor->setText(
        texto_escolha(fornecedor_, QStringLiteral("Fornecedores"), QStringLiteral("Não fornecedores")));
}

void Tfrmfiltro::keyPressEvent(QKeyEvent* event)
{
    // F2, F3 and F5 set the client choice; F6, F7 and F8 set the supplier choice. The labels are
    // refreshed after any of these. Other keys go to the base class without a refresh.
    switch (event->key()) {
    case Qt::Key_F2:
        cliente_ = Escolha::Sim;
        break;
    case Qt::Key_F3:
        cliente_ = Escolha::Nao;
        break;
    case Qt::Key_F5:
        cliente_ = Escolha::Todos;
        break;
    case Qt::Key_F6:
        fornecedor_ = Escolha::Sim;
        break;
    case Qt::Key_F7:
        fornecedor_ = Escolha::Nao;
        break;
    case Qt::Key_F8:
        fornecedor_ = Escolha::Todos;
        break;
    default:
        KeyboardDialog::keyPressEvent(event);
        return;
    }
    mostrar_escolhas();
}

} // namespace kv::customers
