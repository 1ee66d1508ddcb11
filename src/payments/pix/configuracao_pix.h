#pragma once

// The terminal's PIX settings (`path`): the provider with its credentials,
// the receiver, the proxy and the charge's expiry.

#include "data/connection.h"
#include "payments/pix/provedores_pix.h"

#include <QString>

#include <optional>

namespace kv::payments {

struct CredenciaisPix {
    QString chave;  // the receiver's PIX key
    QString clientId;
    QString clientSecret;
    QString chaveDesenvolvedor;
    QString arquivoCertificado;  // PEM
    QString arquivoChavePrivada; // PEM
    QString arquivoPfx;
    QString senhaPfx;
};

struct ConfiguracaoPix {
    ProvedorPix provedor;
    CredenciaisPix credenciais;
    QString urlBase;   // the provider's, unless `pix_psp_url` names another
    QString urlToken;  // the provider's, or urlBase + "/oauth/token" with `pix_psp_url`
    QString arquivoCA; // trusted authorities (PEM); empty: the system's store
    int timeoutMs = 30000;
    int expiracaoCobranca = 120;  // seconds: the charge's and the screen's
    QString nomeRecebedor;
    QString cep;
    QString cidade;
    QString uf;
    QString proxyHost;
    int proxyPorta = 0;
    QString proxyUsuario;
    QString proxySenha;
    int exibicaoQrCode = 0;  // 0 screen, 1 pin pad, 2 printed
    bool segundaTela = false;
};

// Absent when `pix_psp_atual` is below 0 (PIX not configured). Throws
// std::runtime_error with the operator's message for an index the terminal
// does not know or a provider whose own API it does not speak.
std::optional<ConfiguracaoPix> ler_configuracao_pix(data::Connection& local);

} // namespace kv::payments
