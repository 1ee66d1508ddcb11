#include "fiscal/emissao/consulta_nfce.h"

#include "data/transaction.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/emissao/xml_nfce.h"

namespace kv::fiscal {
namespace {

SituacaoNaSefaz situacao_de(int cStat)
{
    switch (cStat) {
    case 100:
    case 150: return SituacaoNaSefaz::Autorizada;
    case 101:
    case 151:
    case 155: return SituacaoNaSefaz::Cancelada;
    case 110:
    case 301:
    case 302:
    case 303: return SituacaoNaSefaz::Denegada;
    case 217: return SituacaoNaSefaz::NaoEncontrada;
    default: return SituacaoNaSefaz::Indefinida;
    }
}

}  // namespace

ConsultaNfce consultar_nfce(const ContextoNfce& ctx, qint64 numero, const QString& obs)
{
    ConsultaNfce consulta;
    const auto linha = ler_linha_nfce(ctx.loja, numero);
    const auto xml = linha ? carregar_xml_nfce(ctx.pasta, *linha) : std::nullopt;
    if (!xml) {
        consulta.semXml = true;
        consulta.retorno.retorno = Retorno::XmlNaoGerado;
        return consulta;
    }
    const ResultadoSefaz r = ctx.sefaz.consultar_protocolo(xml->chave, xml->nfe);
    consulta.retorno = r.retorno;
    consulta.situacao = situacao_de(r.retorno.cStat);
    // An authorisation is only taken with the document it authorises.
    if (consulta.situacao == SituacaoNaSefaz::Autorizada && r.processado.isEmpty())
        consulta.situacao = SituacaoNaSefaz::Indefinida;

    QString arquivo;
    if (consulta.situacao == SituacaoNaSefaz::Autorizada)
        arquivo = gravar_xml_resposta([&] { return ctx.pasta.gravar_autorizada(xml->chave, r.processado); },
                                      consulta.retorno.mensagem);

    data::Transaction t(ctx.loja);
    inserir_nfce4(ctx.loja, numero, {r.retorno.cStat, r.retorno.xMotivo, obs, r.retorno.nProt}, ctx.relogio.now());
    switch (consulta.situacao) {
    case SituacaoNaSefaz::Autorizada:
        ctx.loja.exec(QStringLiteral("update nfce set arquivo_XML_Enviado=?,NFCE_protocolo=?,nfce_chave=?,"
                                     "NFCe_Transmitida=true where numero=?"),
                      {arquivo, r.retorno.nProt, xml->chave, numero});
        break;
    case SituacaoNaSefaz::Cancelada:
        ctx.loja.exec(QStringLiteral("update nfce set nfce_cancelada=true,NFCE_protocolo=?,nfce_chave=?,"
                                     "NFCe_Transmitida=true where numero=?"),
                      {r.retorno.nProt, xml->chave, numero});
        break;
    case SituacaoNaSefaz::Denegada:
        ctx.loja.exec(QStringLiteral("update nfce set NFCe_Denegada=true,NFCe_Transmitida=false,nfce_chave=? where numero=?"),
                      {xml->chave, numero});
        break;
    case SituacaoNaSefaz::NaoEncontrada:
        ctx.loja.exec(QStringLiteral("update nfce set NFCe_Transmitida=false where numero=?"), {numero});
        break;
    case SituacaoNaSefaz::Indefinida: break;
    }
    t.commit();
    return consulta;
}

ConsultaNfce consultar_nfce_sem_protocolo(const ContextoNfce& ctx, qint64 numero)
{
    return consultar_nfce(ctx, numero, kObsConsultaSemProtocolo);
}

}  // namespace kv::fiscal
