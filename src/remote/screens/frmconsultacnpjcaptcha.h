#pragma once
// "Consulta CNPJ": the company registration, asked with a captcha the
// operator reads from a picture; "Confirmar" keeps what it answered.

#include "platform/alerts.h"
#include "remote/consulta_cnpj_captcha.h"
#include "remote/consultas_cadastro.h"
#include "remote/screens/janela_consulta.h"

#include <map>

class QLabel;
class QLineEdit;
class QListWidget;

namespace kv::remote {

class Tfrmconsultacnpjcaptcha : public JanelaConsulta {
    Q_OBJECT
public:
    Tfrmconsultacnpjcaptcha(platform::Alerts& alerts, const ConsultaCnpjCaptcha& consulta, const QString& cnpj,
                            QWidget* parent = nullptr);

    void btnovacaptchaClick();  // "Nova CAPTCHA"
    void btconsultarClick() override;
    void btconfirmarClick() override;
    void btcancelarClick() override;

    // The fields into the record: `consultou` when a company was found.
    // After "ESC - Cancelar" only `consultou` (false) changes.
    void preencher(TCadastro_cliente& cadastro) const;

    static void consultar_cnpj_receita(QWidget* parent, platform::Alerts& alerts, const ConsultaCnpjCaptcha& consulta,
                                       const QString& cnpj, TCadastro_cliente& cadastro);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* resultado(const QString& rotulo) const;
    void mostrar(const EmpresaReceita& empresa);
    void limpar_resultado();

    platform::Alerts& alerts_;
    const ConsultaCnpjCaptcha& consulta_;
    QString sessao_;
    bool mostrada_ = false;
    QLineEdit* edtcnpj;
    QLineEdit* edtcaptcha;
    QLabel* imgcaptcha;
    std::map<QString, QLineEdit*> resultados_;  // by caption
    QListWidget* lstcnaes;
};

} // namespace kv::remote
