/*
 * Collects and records the data of a card payment charged outside the integrated terminal.
 * digitar_dados_cartao fills the dialog from dados_iniciais for the form, runs it, and on
 * confirmation passes dados() to lancar_cartao_manual. Inside the dialog, keys from the three
 * fields arrive through the event filter and all other keys through keyPressEvent, and both go to
 * tecla. confirmar accepts only when recusas finds nothing to refuse in the data.
 */
#include "payments/screens/frmpos.h"

#include "core/documents.h"
#include "core/numbers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kv::payments {

Tfrmpos::Tfrmpos(const QString& forma, double valor, const DadosCartaoManual& iniciais, platform::Alerts& alerts,
                 QWidget* parent)
    : QDialog(parent), alerts_(alerts), edtcnpj(new QLineEdit(this)), cbbandeira(new QComboBox(this)),
      edtautorizacao(new QLineEdit(this)), rbtef(new QRadioButton(QStringLiteral("F2 - TEF"), this)),
      rbpos(new QRadioButton(QStringLiteral("F3 - POS"), this))
{
    setObjectName(QStringLiteral("frmpos"));
    setWindowTitle(QStringLiteral("Digitação dos dados da transação por cartão"));
    // One digits-only validator, owned by the dialog, serves both the CNPJ and the authorisation
    // fields. The initial CNPJ is also stripped to its digits before it is shown.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edtcnpj->setObjectName(QStringLiteral("edtcnpj"));
    edtcnpj->setValidator(digitos);
    edtcnpj->setText(core::digits_only(iniciais.cnpj_integradora));
    cbbandeira->setObjectName(QStringLiteral("cbbandeira"));
    cbbandeira->addItems(bandeiras_manuais());
    cbbandeira->setEditable(false);
    // The stored brand is an index into the list that bandeiras_manuais returns, and dados() saves
    // the same index back.
    cbbandeira->setCurrentIndex(iniciais.bandeira);
    edtautorizacao->setObjectName(QStringLiteral("edtautorizacao"));
    edtautorizacao->setValidator(digitos);
    rbtef->setObjectName(QStringLiteral("rbtef"));
    rbpos->setObjectName(QStringLiteral("rbpos"));
    (iniciais.integracao == 0 ? rbtef : rbpos)->setChecked(true);

    auto* titulo = new QLabel(QStringLiteral("Dados do TEF/POS"), this);
    auto* campos = new QFormLayout;
    auto* lbforma = new QLabel(forma, this);
    lbforma->setObjectName(QStringLiteral("lbforma"));
    auto* lbvalor = new QLabel(core::format_number(valor, core::NumberRule::Dec2), this);
    lbvalor->setObjectName(QStringLiteral("lbvalor"));
    campos->addRow(QStringLiteral("Forma"), lbforma);
    campos->addRow(QStringLiteral("Valor do Pgto R$"), lbvalor);
    campos->addRow(QStringLiteral("CNPJ da Integradora"), edtcnpj);
    campos->addRow(QStringLiteral("Bandeira do cartão"), cbbandeira);
    campos->addRow(QStringLiteral("Nro.Autorização"), edtautorizacao);
    auto* integracao = new QHBoxLayout;
    integracao->addWidget(rbtef);
    integracao->addWidget(rbpos);
    campos->addRow(QStringLiteral("Forma de integração"), integracao);
    auto* btok = new QPushButton(QStringLiteral("OK"), this);
    btok->setObjectName(QStringLiteral("btok"));
    btok->setAutoDefault(false);
    auto* btcancelar = new QPushButton(QStringLiteral("ESC - Cancelar"), this);
    btcancelar->setObjectName(QStringLiteral("btcancelar"));
    btcancelar->setAutoDefault(false);
    connect(btok, &QPushButton::clicked, this, &Tfrmpos::confirmar);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btok);
    botoes->addWidget(btcancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    for (QWidget* campo : {static_cast<QWidget*>(edtcnpj), static_cast<QWidget*>(cbbandeira),
                           static_cast<QWidget*>(edtautorizacao)})
        campo->installEventFilter(this);
    edtcnpj->setFocus();
}

DadosCartaoManual Tfrmpos::dados() const
{
    // The kind of integration is stored as a number: 0 when F2 - TEF is checked and 1 for POS, the
    // same code the constructor reads from the initial data.
    return {edtcnpj->text(), cbbandeira->currentIndex(), edtautorizacao->text(), rbtef->isChecked() ? 0 : 1};
}

bool Tfrmpos::eventFilter(QObject* objeto, QEvent* event)
{
    // A key that tecla handled is consumed here, so the fields never see Enter, Esc, F2 or F3, nor
    // typed letters in the brand list.
    if (event->type() == QEvent::KeyPress && tecla(objeto, static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(objeto, event);
}

void Tfrmpos::keyPressEvent(QKeyEvent* event)
{
    // Keys reaching the dialog itself are judged as if they came from the field that has focus.
    if (!tecla(focusWidget(), event->key()))
        QDialog::keyPressEvent(event);
}

bool Tfrmpos::tecla(QObject* campo, int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks the fields in order, from CNPJ to brand to authorisation, and confirms from
        // anywhere else, including the authorisation field.
        if (campo == edtcnpj)
            cbbandeira->setFocus();
        else if (campo == cbbandeira)
            edtautorizacao->setFocus();
        else
            confirmar();
        return true;
    case Qt::Key_Escape:
        // definido is what the caller reads, so Esc clears it before rejecting.
        definido = false;
        reject();
        return true;
    case Qt::Key_F2:
        rbtef->setChecked(true);
        return true;
    case Qt::Key_F3:
        rbpos->setChecked(true);
        return true;
    default:
        // The brand is chosen from the list, never typed.
        return campo == cbbandeira && tecla != Qt::Key_Up && tecla != Qt::Key_Down && tecla != Qt::Key_Tab;
    }
}

void Tfrmpos::confirmar()
{
    const QStringList motivos = recusas(dados());
    if (motivos.isEmpty()) {
        definido = true;
        accept();
        return;
    }
    alerts_.beep();
    // Each reason for refusal is shown as its own message, and focus goes back to the CNPJ so
    // corrections start from the top.
    for (const QString& motivo : motivos)
        alerts_.message(motivo);
    edtcnpj->setFocus();
}

bool digitar_dados_cartao(QWidget* parent, data::Connection& local, data::Connection& shared,
                          const platform::Clock& clock, platform::Alerts& alerts, const QString& forma, double valor)
{
    Tfrmpos janela(forma, valor, dados_iniciais(shared, forma), alerts, parent);
    janela.exec();
    // Nothing is recorded unless confirmar accepted with no refusals. Esc, the cancel button or
    // closing the window all leave definido false.
    if (!janela.definido)
        return false;
    lancar_cartao_manual(local, clock, forma, valor, janela.dados());
    return true;
}

} // namespace kv::payments
