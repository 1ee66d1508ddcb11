#pragma once
// What an NFC-e's e-mail needs from the shop's data, for the sale-finished
// screen and the manager alike: the row's number and key, the QR-code text of
// its authorised XML, and that XML copied to a folder of this machine to be
// attached.

#include "data/connection.h"
#include "fiscal/emissao/email_nfce.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

#include <QString>

#include <optional>

namespace kv::fiscal {

// Nothing when the row does not exist or has no authorised XML (the callers
// say so in their own words). The copy goes into `pastaTemporaria` under the
// stored name. An unreadable or damaged XML throws (ArquivoXmlInvalido,
// RespostaInvalida), as a file that should be there and is not.
std::optional<DadosEmailNfce> preparar_email_nfce(data::Connection& loja, const PastaXmlNfce& pasta,
                                                  qint64 numeroNfce, const QString& pastaTemporaria);

}  // namespace kv::fiscal
