#pragma once

#include <QString>

namespace kv::fiscal {

// tpAmb of the documents and of every request.
enum class Ambiente { Producao = 1, Homologacao = 2 };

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
QString nomeServico(ServicoSefaz servico);

// IBGE code of a federal unit ("SP" -> 35), 0 when the text is no federal unit.
int codigoUf(const QString& uf);

}  // namespace kv::fiscal
