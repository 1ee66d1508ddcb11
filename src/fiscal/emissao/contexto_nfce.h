#pragma once
// What every operation that settles an `nfce` row with the tax authority
// works with: the shop's data, the authority, the XML folder, the probe, the
// clock and the issuer's identity. The screens and the start-up build it from
// the fiscal configuration; tests from the simulator.

#include "data/connection.h"
#include "fiscal/nfe/nfe_document.h"
#include "fiscal/sefaz/cliente_sefaz.h"
#include "fiscal/sefaz/configuracao_nfce.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"
#include "fiscal/sefaz/retorno_sefaz.h"
#include "platform/clock.h"
#include "platform/reachability.h"

#include <QString>

#include <functional>

namespace kv::fiscal {

struct EmitenteNfce {
    QString cnpj;                 // digits
    int cUF = 0;
    TipoAmbiente ambiente = TipoAmbiente::Homologacao;  // `confignf.operacao` 0 is homologation
    int serie = 1;                // `confignf.NFCE_Serie`, série 1 when empty
};

// The issuer as the fiscal configuration and `sistema.cnpj` give it.
EmitenteNfce emitente_nfce(const ConfiguracaoFiscal& config, const QString& cnpj);

struct ContextoNfce {
    data::Connection& loja;
    const ClienteSefaz& sefaz;
    const PastaXmlNfce& pasta;
    platform::Reachability& rede;
    const platform::Clock& relogio;
    EmitenteNfce emitente;
    // What a long run is doing now ("Processando NFCe 12"): the screens show
    // it in their title and keep repainting.
    std::function<void(const QString&)> progresso = {};

    void avisar(const QString& texto) const
    {
        if (progresso)
            progresso(texto);
    }
};

// The outcome of one operation: whether it reached its goal, and the
// authority's answer for the operator.
struct DesfechoNfce {
    bool ok = false;
    TRetorno_NFe_Sefaz retorno;
};

}  // namespace kv::fiscal
