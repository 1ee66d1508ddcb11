#pragma once

#include "fiscal/sefaz/servicos.h"

#include <QByteArray>

namespace kv::fiscal {

// SOAP 1.2 envelope of a request: the message goes inside nfeDadosMsg in the
// service's WSDL namespace.
QByteArray envelope_soap(ServicoSefaz servico, const QByteArray& mensagem);

// Content-Type header of a request, with the operation's action.
QByteArray content_type_soap(ServicoSefaz servico);

// The answer inside nfeResultMsg, as a document of its own. A SOAP fault or
// anything that is not an envelope with a result throws RespostaInvalida.
QByteArray resultado_soap(const QByteArray& resposta);

}  // namespace kv::fiscal
