#pragma once

#include <QString>

namespace kv::fiscal {

// The web services a counter talks to; the taxpayer consultation is an NF-e
// service, the others are the state's NFC-e services.
enum class ServicoSefaz {
    Autorizacao,
    ConsultaProtocolo,
    StatusServico,
    RecepcaoEvento,
    Inutilizacao,
    ConsultaCadastro,
};

// Standard name of the service, as in its WSDL ("NFeAutorizacao4").
QString nome_servico(ServicoSefaz servico);

}  // namespace kv::fiscal
