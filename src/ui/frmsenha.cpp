/*
 * Asks for a user and password, or a badge read into the user field, to authorise one access code.
 * Key handling sits in an eventFilter on both fields. Enter and the OK button both reach
 * confirmar, which hands the texts to PasswordCheck and either clears the fields for another try
 * or stores the authorisation and closes. WidgetPasswordPrompt runs the dialog modally and returns
 * that stored authorisation.
 */
#include "ui/frmsenha.h"

#include "data/operators/operator_directory.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::app {

Tfrmsenha::Tfrmsenha(data::PasswordCheck& check, int acesso, QWidget* parent)
    : QDialog(parent), check_(check), acesso_(acesso)
{
    setObjectName(QStringLiteral("frmsenha"));
    setWindowTitle(QStringLiteral("Segurança"));
    setModal(true);

    edtuser = new QLineEdit(this);
    edtuser->setObjectName(QStringLiteral("edtuser"));
    edtsenha = new QLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setEchoMode(QLineEdit::Password);
    edtsenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário"), edtuser);
    campos->addRow(QStringLiteral("Senha"), edtsenha);

    const auto botao = [this](const QString& legenda, const char* nome) {
        auto* feito = new QPushButton(legenda, this);
        feito->setObjectName(QLatin1String(nome));
        // Buttons never take focus and are not auto-default, so Enter in a field is handled only
        // by eventFilter and does not also click a button.
        feito->setFocusPolicy(Qt::NoFocus);
        feito->setAutoDefault(false);
        return feito;
    };
    btok = botao(QStringLiteral("ENTER - Ok"), "btok");
    btcancelar = botao(QStringLiteral("Cancelar"), "btcancelar");
    connect(btok, &QPushButton::clicked, this, &Tfrmsenha::confirmar);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btok);
    botoes->addWidget(btcancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    edtuser->installEventFilter(this);
    edtsenha->installEventFilter(this);
    edtuser->setFocus();
}

bool Tfrmsenha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != edtuser && watched != edtsenha))
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A user text that e_cracha accepts confirms at once without a password; any other user
        // text moves to the password field.
        if (watched == edtuser && !data::e_cracha(edtuser->text()))
            edtsenha->setFocus();
        else
            confirmar();
        return true;
    case Qt::Key_Up:
        edtuser->setFocus();
        return true;
    case Qt::Key_Down:
        edtsenha->setFocus();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void Tfrmsenha::confirmar()
{
    const data::PasswordCheck::Resultado resultado = check_.confirmar(acesso_, edtuser->text(), edtsenha->text());
    // LimparCampos keeps the window open for a new attempt and leaves autorizacao_ untouched.
    if (resultado.passo == data::PasswordCheck::Passo::LimparCampos) {
        edtuser->clear();
        edtsenha->clear();
        edtuser->setFocus();
        return;
    }
    autorizacao_ = resultado.autorizacao;
    // Closes whatever the answer: the caller shows its own refusal.
    if (autorizacao_.autorizado)
        accept();
    else
        reject();
}

data::Autorizacao WidgetPasswordPrompt::pedir(int acesso)
{
    // Parented to whichever window is active so the prompt appears over it; exec blocks until the
    // dialog closes.
    Tfrmsenha frmsenha(check_, acesso, QApplication::activeWindow());
    frmsenha.exec();
    // When the dialog is closed by Esc or Cancelar, confirmar never ran, so this returns the
    // default-constructed Autorizacao.
    return frmsenha.autorizacao();
}

} // namespace kv::app
