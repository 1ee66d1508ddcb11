#pragma once
// What the lookups find for the customer registry and the consumer
// identification: a company's data by its CNPJ and an address by its CEP.
// The screens ask through `ConsultasCadastro`, so that a terminal without the
// lookup service, and the tests, answer in its place.

#include <QDate>
#include <QString>

namespace kv::remote {

// Company data found for a CNPJ (or CPF). A lookup fills only the fields it
// knows; the others stay empty.
struct TCadastro_cliente {
    bool consultou = false;  // a lookup produced data
    bool encontrou = false;
    int codigo = 0;
    QString cnpj;
    QString ie;
    QString im;
    QString cnae;
    QString nome;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    int id_cidade = 0;
    QString cidade;
    QString uf;
    QString fone;
    QString email;
    QString email_nfe;
    QString email_financeiro;
    QString placa;
    QString uf_placa;
    QString rntc;
    QDate dt_nascim_abertura;
    QDate dt_baixa;
    QString regime_apuracao;
    QString obs_geral;
    int consult_SEFAZ_cStat = 0;
    QString consult_SEFAZ_Motivo;
};

// Address found for a CEP.
struct TEndereco {
    bool definido = false;  // the lookup succeeded
    QString cep;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString latitude;
    QString longitude;
};

class ConsultasCadastro {
public:
    virtual ~ConsultasCadastro() = default;

    // The lookup service: company data by CNPJ digits; the record is left
    // untouched when the service fails or does not know the company.
    virtual void consultar_empresa_servico(const QString& cnpj, TCadastro_cliente& cadastro) = 0;
    // The lookup service: address by CEP; `definido` false on any failure.
    virtual void consultar_cep_servico(const QString& cep, const QString& uf, TEndereco& endereco) = 0;
    // The tax authority's taxpayer consultation, through its screen.
    virtual void consultar_cnpj_sefaz(const QString& cnpj, const QString& uf, TCadastro_cliente& cadastro) = 0;
    // The company consultation with a captcha, through its screen.
    virtual void consultar_cnpj_receita(const QString& cnpj, TCadastro_cliente& cadastro) = 0;
};

} // namespace kv::remote
