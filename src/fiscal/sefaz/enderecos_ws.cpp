#include "fiscal/sefaz/enderecos_ws.h"

#include "fiscal/nfe/consulta_urls.h"

#include <array>

namespace kv::fiscal {
namespace {

// Paths in the order Autorizacao, ConsultaProtocolo, StatusServico,
// RecepcaoEvento, Inutilizacao.
using Caminhos = std::array<const char*, 5>;

struct Autorizador {
    const char* nome;
    const char* hostProducao;
    const char* hostHomologacao;
    Caminhos caminhos;
};

constexpr Caminhos kAsmxRs{
    "/ws/NfeAutorizacao/NFeAutorizacao4.asmx", "/ws/NfeConsulta/NfeConsulta4.asmx",
    "/ws/NfeStatusServico/NfeStatusServico4.asmx", "/ws/recepcaoevento/recepcaoevento4.asmx",
    "/ws/nfeinutilizacao/nfeinutilizacao4.asmx"};

constexpr std::array<Autorizador, 12> kAutorizadores{{
    {"AM", "nfce.sefaz.am.gov.br", "homnfce.sefaz.am.gov.br",
     {"/nfce-services/services/NfeAutorizacao4", "/nfce-services/services/NfeConsulta4",
      "/nfce-services/services/NfeStatusServico4", "/nfce-services/services/RecepcaoEvento4",
      "/nfce-services/services/NfeInutilizacao4"}},
    {"BA", "nfe.sefaz.ba.gov.br", "hnfe.sefaz.ba.gov.br",
     {"/webservices/NFeAutorizacao4/NFeAutorizacao4.asmx",
      "/webservices/NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx",
      "/webservices/NFeStatusServico4/NFeStatusServico4.asmx",
      "/webservices/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx",
      "/webservices/NFeInutilizacao4/NFeInutilizacao4.asmx"}},
    {"CE", "nfce.sefaz.ce.gov.br", "nfceh.sefaz.ce.gov.br",
     {"/nfce4/services/NFeAutorizacao4", "/nfce4/services/NFeConsultaProtocolo4",
      "/nfce4/services/NFeStatusServico4", "/nfce4/services/NFeRecepcaoEvento4",
      "/nfce4/services/NFeInutilizacao4"}},
    {"GO", "nfe.sefaz.go.gov.br", "homolog.sefaz.go.gov.br",
     {"/nfe/services/NFeAutorizacao4", "/nfe/services/NFeConsultaProtocolo4",
      "/nfe/services/NFeStatusServico4", "/nfe/services/NFeRecepcaoEvento4",
      "/nfe/services/NFeInutilizacao4"}},
    {"MG", "nfce.fazenda.mg.gov.br", "hnfce.fazenda.mg.gov.br",
     {"/nfce/services/NFeAutorizacao4", "/nfce/services/NFeConsultaProtocolo4",
      "/nfce/services/NFeStatusServico4", "/nfce/services/NFeRecepcaoEvento4",
      "/nfce/services/NFeInutilizacao4"}},
    {"MS", "nfce.sefaz.ms.gov.br", "hom.nfce.sefaz.ms.gov.br",
     {"/ws/NFeAutorizacao4", "/ws/NFeConsultaProtocolo4", "/ws/NFeStatusServico4",
      "/ws/NFeRecepcaoEvento4", "/ws/NFeInutilizacao4"}},
    {"MT", "nfce.sefaz.mt.gov.br", "homologacao.sefaz.mt.gov.br",
     {"/nfcews/services/NfeAutorizacao4", "/nfcews/services/NfeConsulta4",
      "/nfcews/services/NfeStatusServico4", "/nfcews/services/RecepcaoEvento4",
      "/nfcews/services/NfeInutilizacao4"}},
    {"PE", "nfce.sefaz.pe.gov.br", "nfcehomolog.sefaz.pe.gov.br",
     {"/nfce/services/NFeAutorizacao4", "/nfce/services/NFeConsultaProtocolo4",
      "/nfce/services/NFeStatusServico4", "/nfce/services/NFeRecepcaoEvento4",
      "/nfce/services/NFeInutilizacao4"}},
    {"PR", "nfce.sefa.pr.gov.br", "homologacao.nfce.sefa.pr.gov.br",
     {"/nfce/NFeAutorizacao4", "/nfce/NFeConsultaProtocolo4", "/nfce/NFeStatusServico4",
      "/nfce/NFeRecepcaoEvento4", "/nfce/NFeInutilizacao4"}},
    {"RS", "nfce.sefazrs.rs.gov.br", "nfce-homologacao.sefazrs.rs.gov.br", kAsmxRs},
    {"SP", "nfce.fazenda.sp.gov.br", "homologacao.nfce.fazenda.sp.gov.br",
     {"/ws/NFeAutorizacao4.asmx", "/ws/NFeConsultaProtocolo4.asmx", "/ws/NFeStatusServico4.asmx",
      "/ws/NFeRecepcaoEvento4.asmx", "/ws/NFeInutilizacao4.asmx"}},
    {"SVRS", "nfce.svrs.rs.gov.br", "nfce-homologacao.svrs.rs.gov.br", kAsmxRs},
}};

struct Cadastro {
    const char* uf;
    const char* producao;
    const char* homologacao;
};

// Taxpayer consultation (NF-e side); states not listed do not offer it.
constexpr std::array<Cadastro, 13> kCadastro{{
    {"BA", "https://nfe.sefaz.ba.gov.br/webservices/CadConsultaCadastro4/CadConsultaCadastro4.asmx",
     "https://hnfe.sefaz.ba.gov.br/webservices/CadConsultaCadastro4/CadConsultaCadastro4.asmx"},
    {"GO", "https://nfe.sefaz.go.gov.br/nfe/services/CadConsultaCadastro4",
     "https://homolog.sefaz.go.gov.br/nfe/services/CadConsultaCadastro4"},
    {"MG", "https://nfe.fazenda.mg.gov.br/nfe2/services/CadConsultaCadastro4",
     "https://hnfe.fazenda.mg.gov.br/nfe2/services/CadConsultaCadastro4"},
    {"MS", "https://nfe.sefaz.ms.gov.br/ws/CadConsultaCadastro4",
     "https://hom.nfe.sefaz.ms.gov.br/ws/CadConsultaCadastro4"},
    {"MT", "https://nfe.sefaz.mt.gov.br/nfews/v2/services/CadConsultaCadastro4",
     "https://homologacao.sefaz.mt.gov.br/nfews/v2/services/CadConsultaCadastro4"},
    {"PE", "https://nfe.sefaz.pe.gov.br/nfe-service/services/CadConsultaCadastro4",
     "https://nfehomolog.sefaz.pe.gov.br/nfe-service/services/CadConsultaCadastro4"},
    {"PR", "https://nfe.sefa.pr.gov.br/nfe/CadConsultaCadastro4",
     "https://homologacao.nfe.sefa.pr.gov.br/nfe/CadConsultaCadastro4"},
    {"RS", "https://cad.sefazrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx",
     "https://cad.sefazrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
    {"SP", "https://nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx",
     "https://homologacao.nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx"},
    {"AC", "https://cad.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx",
     "https://cad-homologacao.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
    {"PB", "https://cad.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx",
     "https://cad-homologacao.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
    {"RN", "https://cad.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx",
     "https://cad-homologacao.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
    {"SC", "https://cad.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx",
     "https://cad-homologacao.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
}};

const Autorizador* autorizador_de(const QString& uf)
{
    if (uf_codigo(uf.trimmed().toUpper()) == 0)
        return nullptr;
    const QString sigla = uf.trimmed().toUpper();
    for (const Autorizador& a : kAutorizadores)
        if (sigla == QLatin1String(a.nome))
            return &a;
    return &kAutorizadores.back();  // SVRS
}

}  // namespace

QString autorizador_nfce(const QString& uf)
{
    const Autorizador* a = autorizador_de(uf);
    return a ? QString::fromLatin1(a->nome) : QString();
}

QString url_servico(const QString& uf, TipoAmbiente ambiente, ServicoSefaz servico, const QString& baseUrl)
{
    if (uf_codigo(uf.trimmed().toUpper()) == 0)
        return {};
    if (!baseUrl.isEmpty()) {
        QString base = baseUrl;
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        return base + QLatin1Char('/') + nome_servico(servico) + QStringLiteral(".asmx");
    }
    const bool producao = ambiente == TipoAmbiente::Producao;
    if (servico == ServicoSefaz::ConsultaCadastro) {
        const QString sigla = uf.trimmed().toUpper();
        for (const Cadastro& c : kCadastro)
            if (sigla == QLatin1String(c.uf))
                return QString::fromLatin1(producao ? c.producao : c.homologacao);
        return {};
    }
    const Autorizador* a = autorizador_de(uf);
    return QStringLiteral("https://") + QString::fromLatin1(producao ? a->hostProducao : a->hostHomologacao)
        + QString::fromLatin1(a->caminhos[static_cast<std::size_t>(servico)]);
}

}  // namespace kv::fiscal
