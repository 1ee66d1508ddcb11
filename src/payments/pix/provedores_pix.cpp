/*
 * Holds the fixed table of PIX providers and looks one up by its position. Each entry fills only
 * the fields it needs with C++20 designated initializers, and the rest keep ProvedorPix's
 * defaults. An entry that omits apiPadrao speaks the standard API, and one that omits autenticacao
 * sends Basic credentials. Designated initializers must follow the struct's member order, so new
 * fields go into entries in that order. The `using enum` lets entries write Corpo unqualified.
 * Five entries (0, 9, 12, 14, 15) set apiPadrao false and give no addresses. Only entry 1 sets a
 * developer-key parameter and its column. Entry 5 names a client id but no client secret column.
 * Entries that name credential files use either a PKCS#12 file, with or without a password column,
 * or a PEM certificate, with a key file in all but entry 2.
 */
#include "payments/pix/provedores_pix.h"

#include <array>

namespace kv::payments {

namespace {

using enum AutenticacaoToken;

// Base addresses are the providers' published production endpoints of the
// PIX API; `path`.`pix_psp_url` replaces them (homologation, a simulator).
const std::array<ProvedorPix, 17> kProvedores = {{
    {.indice = 0, .nome = "Shipay", .apiPadrao = false,
     .colunaClientId = "Pix_PSPShipay_ClienteID", .colunaClientSecret = "pix_PSPShipay_SecretKey"},
    {.indice = 1, .nome = "Banco do Brasil", .urlBase = "https://api.bb.com.br/pix/v2",
     .urlToken = "https://oauth.bb.com.br/oauth/token", .parametroChaveDesenvolvedor = "gw-dev-app-key",
     .colunaChave = "Pix_PSPBB_Chave", .colunaClientId = "pix_PSPBB_ClienteID",
     .colunaClientSecret = "pix_PSPBB_ClientSecret", .colunaChaveDesenvolvedor = "pix_PSPBB_DevKey",
     .colunaPfx = "pix_PSPBB_arq_PFX", .colunaSenhaPfx = "pix_PSPBB_Senha"},
    {.indice = 2, .nome = "Itaú", .urlBase = "https://secure.api.itau/pix_recebimentos/v2",
     .urlToken = "https://sts.itau.com.br/api/oauth/token", .autenticacao = Corpo,
     .colunaChave = "Pix_PSPItau_chave", .colunaClientId = "pix_PSPItau_ClientId",
     .colunaClientSecret = "pix_PSPItau_ClientSecret", .colunaCertificado = "pix_PSPItau_arqCert"},
    {.indice = 3, .nome = "Santander", .urlBase = "https://trust-pix.santander.com.br/api/v1",
     .urlToken = "https://trust-pix.santander.com.br/oauth/token", .autenticacao = Corpo,
     .colunaChave = "Pix_PSPSantander_chave", .colunaClientId = "pix_PSPSantander_ConsumerKey",
     .colunaClientSecret = "pix_PSPSantander_ConsumerSecret", .colunaPfx = "pix_PSPSantander_arqPFX",
     .colunaSenhaPfx = "pix_PSPSantander_senhaPFX"},
    {.indice = 4, .nome = "Sicredi", .urlBase = "https://api-pix.sicredi.com.br/api/v2",
     .urlToken = "https://api-pix.sicredi.com.br/oauth/token", .colunaChave = "Pix_PSPSicredi_chave",
     .colunaClientId = "Pix_PSPSicredi_ClienteID", .colunaClientSecret = "Pix_PSPSicredi_ClientSecret",
     .colunaCertificado = "Pix_PSPSicredi_arqcert", .colunaChavePrivada = "Pix_PSPSicredi_arqchavePriv"},
    {.indice = 5, .nome = "Sicoob", .urlBase = "https://api.sicoob.com.br/pix/api/v2",
     .urlToken = "https://auth.sicoob.com.br/auth/realms/cooperado/protocol/openid-connect/token",
     .autenticacao = Corpo, .colunaChave = "Pix_PSPSicoob_chave", .colunaClientId = "Pix_PSPSicoob_ClienteID",
     .colunaCertificado = "Pix_PSPSicoob_arqcert", .colunaChavePrivada = "Pix_PSPSicoob_arqchavePriv"},
    {.indice = 6, .nome = "PagSeguro", .urlBase = "https://secure.api.pagseguro.com/instant-payments",
     .urlToken = "https://secure.api.pagseguro.com/pix/oauth2", .colunaChave = "Pix_PSPPagSeguro_chave",
     .colunaClientId = "Pix_PSPPagSeguro_ClientID", .colunaClientSecret = "Pix_PSPPagSeguro_ClientSecret",
     .colunaCertificado = "Pix_PSPPagSeguro_arqcert", .colunaChavePrivada = "Pix_PSPPagSeguro_arqchavePriv"},
    {.indice = 7, .nome = "GerenciaNet", .urlBase = "https://api-pix.gerencianet.com.br/v2",
     .urlToken = "https://api-pix.gerencianet.com.br/oauth/token", .colunaChave = "Pix_PSPGerencia_chave",
     .colunaClientId = "Pix_PSPGerencia_ClientID", .colunaClientSecret = "Pix_PSPGerencia_ClientSecret",
     .colunaPfx = "Pix_PSPGerencia_arqPFX"},
    {.indice = 8, .nome = "Bradesco", .urlBase = "https://qrpix.bradesco.com.br/v2",
     .urlToken = "https://qrpix.bradesco.com.br/auth/server/oauth/token", .colunaChave = "Pix_PSPBradesco_chave",
     .colunaClientId = "Pix_PSPBradesco_ClientID", .colunaClientSecret = "Pix_PSPBradesco_ClientSecret",
     .colunaPfx = "Pix_PSPBradesco_arqPFX", .colunaSenhaPfx = "Pix_PSPBradesco_senhaPFX"},
    {.indice = 9, .nome = "PixPDV", .apiPadrao = false},
    {.indice = 10, .nome = "Inter", .urlBase = "https://cdpj.partners.bancointer.com.br/pix/v2",
     .urlToken = "https://cdpj.partners.bancointer.com.br/oauth/v2/token", .autenticacao = Corpo,
     .colunaChave = "Pix_PSPInter_chave", .colunaClientId = "Pix_PSPInter_ClientId",
     .colunaClientSecret = "Pix_PSPInter_ClientSecret", .colunaCertificado = "Pix_PSPInter_Cert",
     .colunaChavePrivada = "Pix_PSPInter_ChavePriv"},
    {.indice = 11, .nome = "Ailos", .urlBase = "https://apiendpoint.ailos.coop.br/ailos/pix-cobranca/api/v1",
     .urlToken = "https://apiendpoint.ailos.coop.br/token", .colunaChave = "Pix_PSPAilos_chave",
     .colunaClientId = "Pix_PSPAilos_ClientId", .colunaClientSecret = "Pix_PSPAilos_ClientSecret",
     .colunaCertificado = "Pix_PSPAilos_Cert", .colunaChavePrivada = "Pix_PSPAilos_ChavePriv"},
    {.indice = 12, .nome = "Matera", .apiPadrao = false},
    {.indice = 13, .nome = "Cielo", .urlBase = "https://api.cielo.com.br/pix/v2",
     .urlToken = "https://api.cielo.com.br/oauth/token", .colunaChave = "Pix_PSPCielo_chave",
     .colunaClientId = "Pix_PSPCielo_ClientId", .colunaClientSecret = "Pix_PSPCielo_ClientSecret",
     .colunaCertificado = "Pix_PSPCielo_ArqCert", .colunaChavePrivada = "Pix_PSPCielo_ArqChavePriv"},
    {.indice = 14, .nome = "Mercado Pago", .apiPadrao = false},
    {.indice = 15, .nome = "Gate2All", .apiPadrao = false},
    {.indice = 16, .nome = "Banrisul", .urlBase = "https://api.banrisul.com.br/pix/api/v2",
     .urlToken = "https://api.banrisul.com.br/auth/oauth/v2/token", .colunaChave = "Pix_PSPBanri_Chave",
     .colunaClientId = "Pix_PSPBanri_ClientID", .colunaClientSecret = "Pix_PSPBanri_ClientSecret",
     .colunaPfx = "Pix_PSPBanri_ArqPFX", .colunaSenhaPfx = "Pix_PSPBanri_SenhaPFX"},
}};

} // namespace

// Lookup is by array position, and every entry's indice equals its position, 0 to 16. A new
// provider therefore goes at the end with the next number.
std::optional<ProvedorPix> provedor_pix(int indice)
{
    // Negative values and values of 17 or more give nullopt instead of indexing past the array.
    // The int cast keeps the comparison signed.
    if (indice < 0 || indice >= int(kProvedores.size()))
        return std::nullopt;
    // Returns a copy of the entry. Its strings are literals with static storage, so the copy's
    // pointers stay valid for the whole program.
    return kProvedores[size_t(indice)];
}

} // namespace kv::payments
