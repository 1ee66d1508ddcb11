#pragma once
// The stored document of an `nfce` row by its key, as the issue and the
// reprint take it: the authorised file when the row names one, else the
// document as it was sent or issued in contingency.

#include "data/connection.h"
#include "fiscal/emissao/gravacao_nfce.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

namespace kv::fiscal {

// Throws ArquivoXmlInvalido when the row does not exist, names no file, or
// its file cannot be read as an NFC-e.
XmlDocumento carregar_xml_documento(data::Connection& loja, const PastaXmlNfce& pasta, qint64 numero);

}  // namespace kv::fiscal
