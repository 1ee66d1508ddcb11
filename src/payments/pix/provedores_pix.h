#pragma once

// The payment service providers a shop can charge PIX through, as data: the
// index `path`.`pix_psp_atual` selects one; each names its addresses, the
// `path` columns of its credentials and its small differences.

#include <optional>

namespace kv::payments {

// How the client credentials reach the token endpoint.
enum class AutenticacaoToken {
    Basic,  // HTTP Basic with client id and secret (RFC 6749, 2.3.1)
    Corpo,  // client_id and client_secret in the form body
};

struct ProvedorPix {
    int indice = -1;
    const char* nome = "";
    // Speaks the Central Bank's PIX API (cob, pix/devolucao) with OAuth2
    // client credentials; the others have an API of their own the terminal
    // does not speak.
    bool apiPadrao = true;
    const char* urlBase = "";   // the API's root, without a trailing "/"
    const char* urlToken = "";
    AutenticacaoToken autenticacao = AutenticacaoToken::Basic;
    // A query parameter every API call carries with the developer key.
    const char* parametroChaveDesenvolvedor = "";
    // `path` columns; empty when the provider has no such setting.
    const char* colunaChave = "";
    const char* colunaClientId = "";
    const char* colunaClientSecret = "";
    const char* colunaChaveDesenvolvedor = "";
    const char* colunaCertificado = "";   // PEM certificate file
    const char* colunaChavePrivada = "";  // PEM key file
    const char* colunaPfx = "";           // PKCS#12 file
    const char* colunaSenhaPfx = "";
};

// Scopes asked of every provider.
inline constexpr const char* kEscoposPix = "cob.write cob.read pix.write pix.read";

// The provider of that index; none for an index outside the table.
std::optional<ProvedorPix> provedor_pix(int indice);

} // namespace kv::payments
