#pragma once
// The stored XML of an `nfce` row, read back for a consultation, a
// cancellation or a reprint.

#include "fiscal/emissao/linha_nfce.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kv::fiscal {

struct XmlNfce {
    QByteArray arquivo;   // the file as stored (nfeProc once authorised)
    QByteArray nfe;       // the signed NFe alone, as it was sent
    QString chave;
    QString cnpj;         // the issuer's
    int cUF = 0;
    QString nProt;        // the authorisation's protocol, when the file holds it
};

// The file named in `arquivo_XML_Enviado`, or else in
// `arquivo_XML_nao_Enviado`; nothing when neither can be read as an NFC-e.
std::optional<XmlNfce> carregar_xml_nfce(const PastaXmlNfce& pasta, const LinhaNfce& linha);

// Stores a file the authority's answer produced and gives its name. The
// answer is recorded whatever happens to the file: one that cannot be
// written leaves the name empty and says why in `mensagem`, rather than
// losing what the authority has already registered.
QString gravar_xml_resposta(const std::function<QString()>& gravar, QStringList& mensagem);

}  // namespace kv::fiscal
