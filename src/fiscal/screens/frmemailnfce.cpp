#include "fiscal/screens/frmemailnfce.h"

#include "data/transaction.h"
#include "fiscal/emissao/email_anexos.h"
#include "ui/campos_entrada.h"
#include "ui/guarda_erro_banco.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::fiscal {
namespace {

// The width of `cliente`.`email_nfe`, so an address that is kept fits whole.
constexpr int kTamanhoEmail = 60;
// The default consumer: a register shared by every anonymous sale.
constexpr int kConsumidorPadrao = 1;

QString titulo(ModoEmail modo)
{
    switch (modo) {
    case ModoEmail::Nfce: return QStringLiteral("Envio de Email para destinatario de NFC-e");
    case ModoEmail::Nfe: return QStringLiteral("Envio de Email para destinatario de NF-e");
    case ModoEmail::Livre: break;
    }
    return QStringLiteral("Envio de Email");
}

QLabel* rotulo(const QString& texto, const char* nome, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(QLatin1String(nome));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

Tfrmemailnfce::Tfrmemailnfce(data::Connection& loja, platform::MailSender& correio, platform::Alerts& alerts,
                             EnvioEmail envio, QWidget* parent)
    : KeyboardDialog(parent), loja_(loja), correio_(correio), alerts_(alerts), envio_(std::move(envio))
{
    setWindowTitle(QStringLiteral("Envio de email da NFCe"));
    lbtitulo = rotulo(titulo(envio_.modo), "lbtitulo", this);
    pnenvio = rotulo(envio_.painel, "pnenvio", this);
    edtemail = app::campo_email("edtemail", this, kTamanhoEmail);
    cksalvar = new QCheckBox(QStringLiteral("F2 - Salvar email no cadastro ( Somente para cliente cadastrado )"), this);
    cksalvar->setObjectName(QStringLiteral("cksalvar"));
    cksalvar->setFocusPolicy(Qt::NoFocus);

    pnaviso = new QWidget(this);
    pnaviso->setObjectName(QStringLiteral("pnaviso"));
    auto* aviso = new QVBoxLayout(pnaviso);
    aviso->addWidget(rotulo(QStringLiteral("TRANSMITINDO EMAIL..."), "lbaviso", pnaviso));
    lbavisoendereco = rotulo(QString(), "lbavisoendereco", pnaviso);
    aviso->addWidget(lbavisoendereco);
    aviso->addWidget(rotulo(QStringLiteral("Aguarde !!"), "lbaguarde", pnaviso));
    pnaviso->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Email"), edtemail);
    const KeyButtons botoes = make_key_buttons(QStringLiteral("&Enviar"));
    botoes.ok->setObjectName(QStringLiteral("btenviar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtitulo);
    layout->addWidget(pnenvio);
    layout->addLayout(form);
    layout->addWidget(cksalvar);
    layout->addWidget(pnaviso);
    layout->addLayout(botoes.row);
    propor_endereco();
    edtemail->setFocus();
}

void Tfrmemailnfce::propor_endereco()
{
    QString proposto;
    if (envio_.cliente > 0) {
        app::guarda_erro_banco(alerts_, [&] {
            if (const auto cliente = loja_.query_row(QStringLiteral("select email_nfe,email from cliente where codigo=?"),
                                                     {envio_.cliente})) {
                proposto = cliente->toString(QStringLiteral("email_nfe")).trimmed();
                if (proposto.isEmpty())
                    proposto = cliente->toString(QStringLiteral("email")).trimmed();
            }
        });
    }
    edtemail->setText(proposto.toLower());
    pnenvio->setVisible(proposto.isEmpty());
}

void Tfrmemailnfce::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        cksalvar->toggle();
        return;
    }
    KeyboardDialog::keyPressEvent(event);
}

void Tfrmemailnfce::accept()
{
    const QString endereco = edtemail->text().trimmed();
    if (endereco.isEmpty()) {
        alerts_.message(kEmailSemDestinatario);
        return;
    }
    lbavisoendereco->setText(endereco);
    pnaviso->show();
    pnaviso->repaint();
    bool enviado = false;
    app::guarda_erro_banco(alerts_, [&] { enviado = enviar(endereco); });
    pnaviso->hide();
    if (!enviado)
        return;
    if (cksalvar->isChecked() && envio_.cliente > 0 && envio_.cliente != kConsumidorPadrao)
        app::guarda_erro_banco(alerts_, [&] { salvar_no_cadastro(endereco); });
    alerts_.message(kEmailEnviado);
    QDialog::accept();
}

bool Tfrmemailnfce::enviar(const QString& endereco)
{
    if (envio_.modo == ModoEmail::Nfce) {
        if (enviar_email_nfce(loja_, correio_, alerts_, endereco, envio_.nfce))
            return true;
        alerts_.message(kEmailFalhou);
        return false;
    }
    const platform::MailResult resultado =
        enviar_email_anexos(loja_, correio_, envio_.assunto, endereco, envio_.anexos, envio_.corpo);
    if (!resultado.sent)
        alerts_.message_detail(kEmailFalhou, resultado.error);
    return resultado.sent;
}

void Tfrmemailnfce::salvar_no_cadastro(const QString& endereco)
{
    data::Transaction t(loja_);
    loja_.exec(QStringLiteral("update cliente set email_nfe=? where codigo=?"), {endereco, envio_.cliente});
    loja_.exec(QStringLiteral("update cliente set email=? where codigo=? and (email is null or email='')"),
               {endereco, envio_.cliente});
    t.commit();
}

}  // namespace kv::fiscal
