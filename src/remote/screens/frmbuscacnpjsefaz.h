#pragma once
// "Consulta CNPJ na SEFAZ": the taxpayer registry of the state, asked for a
// CNPJ; "Confirmar" keeps what it answered.

#include "platform/alerts.h"
#include "remote/consulta_contribuinte.h"
#include "remote/consultas_cadastro.h"
#include "remote/screens/janela_consulta.h"

class QLineEdit;

namespace kv::remote {

class Tfrmbuscacnpjsefaz : public JanelaConsulta {
    Q_OBJECT
public:
    Tfrmbuscacnpjsefaz(platform::Alerts& alerts, ConsultaContribuinte consulta, const QString& cnpj, const QString& uf,
                       QWidget* parent = nullptr);

    void btconsultarClick() override;
    void btconfirmarClick() override;
    void btcancelarClick() override;

    // The fields into the record: `consultou` when a name was found. After
    // "ESC - Cancelar" only `consultou` (false) changes.
    void preencher(TCadastro_cliente& cadastro) const;

    // Opens the window over the caller's CNPJ and UF and fills the record.
    static void consultar_cnpj_sefaz(QWidget* parent, platform::Alerts& alerts, const ConsultaContribuinte& consulta,
                                     const QString& cnpj, const QString& uf, TCadastro_cliente& cadastro);

private:
    void limpar_dados();
    void falhou(const QString& detalhe);
    void focar_cnpj();

    platform::Alerts& alerts_;
    ConsultaContribuinte consulta_;
    QLineEdit* edtcnpj;
    QLineEdit* edtuf;
    QLineEdit* edtnome;
    QLineEdit* edtfantasia;
    QLineEdit* edtcep;
    QLineEdit* edtendereco;
    QLineEdit* edtnumero;
    QLineEdit* edtcomplemento;
    QLineEdit* edtbairro;
    QLineEdit* edtcidade;
    QLineEdit* edtie;
};

} // namespace kv::remote
