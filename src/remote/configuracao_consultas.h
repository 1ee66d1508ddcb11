#pragma once
// Where the lookup service is and what it was agreed to accept, from the
// terminal's settings (`path`).

#include "data/connection.h"

#include <QByteArray>
#include <QString>

namespace kv::remote {

struct ConfiguracaoConsultas {
    // The built-in values agreed with the service, used while the settings
    // leave them empty. The key is a secret: it never reaches a log.
    static inline const QString kChaveAcessoPadrao = QStringLiteral("708215934460182735519046");
    static inline const QString kConstanteTokenPadrao = QStringLiteral("QVKDZ");

    QString host;                                // `host_dez_ws`; empty: no service
    QString chave_acesso_servico = kChaveAcessoPadrao;
    QString constante_token = kConstanteTokenPadrao;
    int porta_empresa = 19007;
    int porta_cep = 19016;
    bool enviar_xml = false;                     // authorised NFC-e go to the service

    bool tem_servico() const { return !host.isEmpty(); }
    // "http://" + host + ":19016", the base of "/cep" and "/upload".
    QByteArray url_enderecos() const;
    QByteArray url_empresa() const;
    // The key as it travels: standard Base64.
    QByteArray chave_base64() const { return chave_acesso_servico.toLatin1().toBase64(); }
};

// Empty or invalid settings keep the defaults.
ConfiguracaoConsultas ler_configuracao_consultas(data::Connection& local);

} // namespace kv::remote
