#include "fiscal/sefaz/servicos.h"

namespace kv::fiscal {

QString nome_servico(ServicoSefaz servico)
{
    switch (servico) {
    case ServicoSefaz::Autorizacao: return QStringLiteral("NFeAutorizacao4");
    case ServicoSefaz::ConsultaProtocolo: return QStringLiteral("NFeConsultaProtocolo4");
    case ServicoSefaz::StatusServico: return QStringLiteral("NFeStatusServico4");
    case ServicoSefaz::RecepcaoEvento: return QStringLiteral("NFeRecepcaoEvento4");
    case ServicoSefaz::Inutilizacao: return QStringLiteral("NFeInutilizacao4");
    case ServicoSefaz::ConsultaCadastro: return QStringLiteral("CadConsultaCadastro4");
    }
    return {};
}

}  // namespace kv::fiscal
