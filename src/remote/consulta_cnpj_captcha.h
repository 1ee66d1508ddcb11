#pragma once
// The company consultation that asks the operator to read a captcha: the
// lookup service hands a picture with its session, and answers the company
// registration for a CNPJ once the captcha is read back right. JSON both
// ways, on the address port ("/captcha", "/cnpj").

#include "remote/configuracao_consultas.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kv::remote {

struct Captcha {
    QString sessao;
    QByteArray png;
};

// The registration as the consultation shows it; texts with their double
// blanks removed.
struct EmpresaReceita {
    QString tipo_empresa;
    QString razao_social;
    QString porte;
    QDate abertura;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString situacao;
    QString cnae_principal;
    QString email;
    QString telefone;
    QStringList cnae_secundarios;
};

// What the operator reads: the service is out, the captcha was wrong, the
// CNPJ is unknown.
class ErroConsultaCnpj : public std::runtime_error {
public:
    explicit ErroConsultaCnpj(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
    QString motivo() const { return QString::fromStdString(what()); }
};

class ConsultaCnpjCaptcha {
public:
    explicit ConsultaCnpjCaptcha(ConfiguracaoConsultas config) : config_(std::move(config)) {}

    // Both throw ErroConsultaCnpj.
    Captcha novo_captcha() const;
    EmpresaReceita consultar(const QString& cnpj, const QString& captcha, const QString& sessao) const;

private:
    ConfiguracaoConsultas config_;
};

} // namespace kv::remote
