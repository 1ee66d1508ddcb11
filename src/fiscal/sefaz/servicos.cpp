#include "fiscal/sefaz/servicos.h"

#include <array>
#include <utility>

namespace kv::fiscal {

QString nomeServico(ServicoSefaz servico)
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

int codigoUf(const QString& uf)
{
    static constexpr std::array<std::pair<const char*, int>, 27> codigos{{
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
        {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
        {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
        {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
    }};
    const QString sigla = uf.trimmed().toUpper();
    for (const auto& [nome, codigo] : codigos)
        if (sigla == QLatin1String(nome))
            return codigo;
    return 0;
}

}  // namespace kv::fiscal
