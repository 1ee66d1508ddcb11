#pragma once
// "Envio de email da NFCe": the address a document or a set of files goes to,
// proposed from the customer's register, and the sending itself.

#include "data/connection.h"
#include "fiscal/emissao/email_nfce.h"
#include "platform/alerts.h"
#include "platform/mail_sender.h"
#include "ui/keyboard_dialog.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kv::fiscal {

enum class ModoEmail { Nfce = 1, Nfe = 2, Livre = 3 };

inline const QString kEmailSemDestinatario = QStringLiteral("Não foi informado email do destinatário !!");
inline const QString kEmailFalhou = QStringLiteral("Não foi possível enviar o email !!!");
inline const QString kEmailEnviado = QStringLiteral("Email enviado com sucesso !");

struct EnvioEmail {
    ModoEmail modo = ModoEmail::Livre;
    int cliente = 0;  // the customer whose address is proposed; 0: none
    // NF-e and free modes: what goes out.
    QString assunto;
    QStringList anexos;
    QStringList corpo;
    // Shown when no address is proposed.
    QString painel = QStringLiteral("ENVIO DE EMAIL");
    // NFC-e mode: the document.
    DadosEmailNfce nfce;
};

class Tfrmemailnfce : public app::KeyboardDialog {
    Q_OBJECT
public:
    Tfrmemailnfce(data::Connection& loja, platform::MailSender& correio, platform::Alerts& alerts, EnvioEmail envio,
                  QWidget* parent = nullptr);

    // "&Enviar" and Enter: sends, and closes once the message has left.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void propor_endereco();
    bool enviar(const QString& endereco);
    void salvar_no_cadastro(const QString& endereco);

    data::Connection& loja_;
    platform::MailSender& correio_;
    platform::Alerts& alerts_;
    EnvioEmail envio_;
    QLabel* lbtitulo;
    QLabel* pnenvio;
    QLineEdit* edtemail;
    QCheckBox* cksalvar;
    QWidget* pnaviso;
    QLabel* lbavisoendereco;
};

}  // namespace kv::fiscal
