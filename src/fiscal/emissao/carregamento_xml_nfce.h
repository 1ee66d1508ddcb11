#pragma once
// The stored XML of an `nfce` row: the authorised file when the row names
// one, else the document as it was sent or issued in contingency.

#include "data/connection.h"
#include "fiscal/emissao/gravacao_nfce.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

namespace kv::fiscal {

// Throws ArquivoXmlInvalido when the row does not exist, names no file, or
// its file cannot be read.
XmlNfce carregar_xml_nfce(data::Connection& loja, const PastaXmlNfce& pasta, qint64 numero);

}  // namespace kv::fiscal
