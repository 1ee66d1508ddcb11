#include "sim/sefaz/sefaz_service.h"

#include <array>

namespace kv::sim {

namespace {

constexpr std::array kServices = {
    SefazService::Autorizacao,  SefazService::RetAutorizacao, SefazService::ConsultaProtocolo,
    SefazService::StatusServico, SefazService::RecepcaoEvento, SefazService::Inutilizacao,
    SefazService::ConsultaCadastro,
};

}  // namespace

const char* serviceName(SefazService service)
{
    switch (service) {
    case SefazService::Autorizacao: return "NFeAutorizacao4";
    case SefazService::RetAutorizacao: return "NFeRetAutorizacao4";
    case SefazService::ConsultaProtocolo: return "NFeConsultaProtocolo4";
    case SefazService::StatusServico: return "NFeStatusServico4";
    case SefazService::RecepcaoEvento: return "NFeRecepcaoEvento4";
    case SefazService::Inutilizacao: return "NFeInutilizacao4";
    case SefazService::ConsultaCadastro: return "CadConsultaCadastro4";
    }
    return "";
}

std::optional<SefazService> service_from_path(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    for (SefazService service : kServices)
        if (file == std::string(serviceName(service)) + ".asmx")
            return service;
    return std::nullopt;
}

std::string service_namespace(SefazService service)
{
    return std::string("http://www.portalfiscal.inf.br/nfe/wsdl/") + serviceName(service);
}

}  // namespace kv::sim
