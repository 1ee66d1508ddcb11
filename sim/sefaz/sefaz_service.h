#pragma once

#include <optional>
#include <string>

namespace kv::sim {

// The web services of layout 4.00. Each is served at "/ws/<name>.asmx" and at
// the same file name under any other folder ("/sp/ws/NFeAutorizacao4.asmx").
enum class SefazService {
    Autorizacao,        // NFeAutorizacao4
    RetAutorizacao,     // NFeRetAutorizacao4
    ConsultaProtocolo,  // NFeConsultaProtocolo4
    StatusServico,      // NFeStatusServico4
    RecepcaoEvento,     // NFeRecepcaoEvento4
    Inutilizacao,       // NFeInutilizacao4
    ConsultaCadastro,   // CadConsultaCadastro4
};

const char* serviceName(SefazService service);
std::optional<SefazService> service_from_path(const std::string& path);
// The namespace of nfeDadosMsg and nfeResultMsg for the service.
std::string service_namespace(SefazService service);

}  // namespace kv::sim
