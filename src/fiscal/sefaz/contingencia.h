#pragma once

#include "fiscal/sefaz/cliente_sefaz.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

namespace kv::fiscal {

struct EnvioContingencia {
    ResultadoSefaz resultado;
    QString arquivoAutorizado;  // "<chave>.xml" once authorised
};

// Sends an NFC-e issued in offline contingency and kept as nfce-<nNF>.xml;
// once authorised its nfeProc is stored as <chave>.xml beside it. A file that
// cannot be read gives retorno 2 and nothing is sent.
EnvioContingencia transmitir_contingencia(const ClienteSefaz& cliente, const PastaXmlNfce& pasta,
                                         const QString& arquivoNaoEnviado, qint64 idLote);

}  // namespace kv::fiscal
