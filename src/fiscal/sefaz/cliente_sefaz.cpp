#include "fiscal/sefaz/cliente_sefaz.h"

#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/schema_validator.h"
#include "fiscal/nfe/xml_signer.h"
#include "fiscal/sefaz/documentos_processados.h"
#include "fiscal/sefaz/enderecos_ws.h"
#include "fiscal/sefaz/envelope_soap.h"
#include "fiscal/sefaz/xml_lido.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace kv::fiscal {

namespace {

// cStat, xMotivo and nProt of the answer's own group (infProt, infEvento,
// infInut...) when it has one, else of the answer itself.
TRetorno_NFe_Sefaz ler_status(const xmlNode* resposta, const xmlNode* grupo)
{
    const xmlNode* origem = grupo && !texto_filho(grupo, "cStat").isEmpty() ? grupo : resposta;
    TRetorno_NFe_Sefaz r;
    bool ok = false;
    r.cStat = texto_filho(origem, "cStat").toInt(&ok);
    if (!ok)
        throw RespostaInvalida(QStringLiteral("Resposta sem cStat"));
    r.xMotivo = texto_filho(origem, "xMotivo");
    r.nProt = texto_filho(origem, "nProt");
    r.mensagem << QStringLiteral("%1 - %2").arg(r.cStat).arg(r.xMotivo);
    if (const xmlNode* msg = filho(resposta, "xMsg"))
        r.mensagem << texto(msg);
    return r;
}

int retorno_por_codigos(int cStat, std::initializer_list<int> sucesso)
{
    for (int c : sucesso)
        if (c == cStat)
            return Retorno::Autorizada;
    if (cStat == 108 || cStat == 109)
        return Retorno::NaoEnviada;
    return Retorno::Rejeitada;
}

// What ties an answer to the document we signed: its access key and the
// digest of its signature, which the authority echoes as chNFe and digVal.
struct IdentidadeNfe {
    QString chave;
    QString digest;
};

IdentidadeNfe identidade_do_documento(const QByteArray& nfe)
{
    const XmlLido xml(nfe);
    return {attribute_of(find_element(xml.raiz(), "infNFe"), "Id").remove(QStringLiteral("NFe")),
            texto(find_element(xml.raiz(), "DigestValue"))};
}

// An authorisation counts only when its protocol names our key, carries the
// digest of what we signed and has a protocol number: an answer meant for
// another document, or altered on the way, is no authorisation of this one.
void conferir_protocolo(const xmlNode* infProt, const IdentidadeNfe& enviada)
{
    if (!infProt)
        throw RespostaInvalida(QStringLiteral("Autorização sem protNFe"));
    const QString chNFe = texto_filho(infProt, "chNFe");
    if (chNFe != enviada.chave)
        throw RespostaInvalida(QStringLiteral("Protocolo de outra NF-e (chNFe %1)").arg(chNFe));
    if (!enviada.digest.isEmpty() && texto_filho(infProt, "digVal") != enviada.digest)
        throw RespostaInvalida(QStringLiteral("Protocolo com digVal diferente do documento enviado"));
    if (texto_filho(infProt, "nProt").isEmpty())
        throw RespostaInvalida(QStringLiteral("Autorização sem número de protocolo (nProt)"));
}

}  // namespace

// The nfeProc of an authorisation, once its protocol is checked against the
// signed document and the result against its schema: a document recorded as
// authorised must be the one the authority authorised.
QByteArray ClienteSefaz::nfe_proc_autorizada(const QByteArray& nfeAssinada, const xmlNode* protNFe) const
{
    conferir_protocolo(filho(protNFe, "infProt"), identidade_do_documento(nfeAssinada));
    QByteArray processado = montar_nfe_proc(nfeAssinada, elemento_isolado(protNFe));
    const QStringList erros = validar_processado(processado, "procNFe_v4.00.xsd");
    if (!erros.isEmpty())
        throw RespostaInvalida(erros.join(QLatin1Char(' ')));
    return processado;
}

bool numero_ja_inutilizado(int cStat)
{
    return cStat == 206 || cStat == 256 || cStat == 563;
}

bool numero_ja_utilizado(int cStat)
{
    return cStat == 241;
}

ClienteSefaz::ClienteSefaz(ConfiguracaoSefaz config, ShopCertificate certificado)
    : config_(std::move(config)),
      certificado_(certificado),
      transporte_(config_.transporte, std::move(certificado)),
      validador_(std::make_unique<SchemaValidator>(config_.pasta_schemas))
{
}

ClienteSefaz::~ClienteSefaz() = default;

ResultadoSefaz ClienteSefaz::trocar(ServicoSefaz servico, const QString& uf, const QByteArray& mensagem,
                                    const char* schema, const char* raizEsperada, const Leitor& ler) const
{
    ResultadoSefaz r;
    const QStringList erros = validador_->validate(mensagem, QString::fromLatin1(schema));
    if (!erros.isEmpty()) {
        r.retorno = retorno_de_falha(Retorno::XmlInvalido, QStringLiteral("Rejeição do schema XML"), erros);
        return r;
    }
    const QString url = url_servico(uf, config_.ambiente, servico, config_.urlBase);
    if (url.isEmpty()) {
        r.retorno = sem_comunicacao(QStringLiteral("Serviço %1 não disponível para a UF %2").arg(nome_servico(servico), uf));
        return r;
    }
    const RespostaHttp http = transporte_.enviar(url, content_type_soap(servico), envelope_soap(servico, mensagem));
    if (!http.entregue) {
        r.retorno = sem_comunicacao(http.erro);
        return r;
    }
    try {
        r.resposta = resultado_soap(http.corpo);
        const XmlLido xml(r.resposta);
        if (!xml.raiz_chamada(raizEsperada))
            throw RespostaInvalida(QStringLiteral("Resposta inesperada: ") + QString::fromUtf8(reinterpret_cast<const char*>(xml.raiz()->name)));
        ler(xml, r);
    } catch (const RespostaInvalida& e) {
        r = ResultadoSefaz{};
        r.retorno = sem_comunicacao(QStringLiteral("Resposta inválida da SEFAZ (HTTP %1): %2").arg(http.status).arg(e.motivo()));
        r.retorno.xMotivo = QStringLiteral("Resposta inválida da SEFAZ");
    }
    return r;
}

QStringList ClienteSefaz::validar_processado(const QByteArray& xml, const char* schema) const
{
    QStringList erros = validador_->validate(xml, QString::fromLatin1(schema));
    for (QString& e : erros)
        e.prepend(QStringLiteral("Documento processado fora do schema: "));
    return erros;
}

ResultadoSefaz ClienteSefaz::status_servico() const
{
    return trocar(ServicoSefaz::StatusServico, config_.uf, pedido_status_servico(config_.ambiente, uf_codigo(config_.uf)),
                  "consStatServ_v4.00.xsd", "retConsStatServ", [](const XmlLido& xml, ResultadoSefaz& r) {
                      r.retorno = ler_status(xml.raiz(), nullptr);
                      r.retorno.retorno = retorno_por_codigos(r.retorno.cStat, {107});
                  });
}

ResultadoSefaz ClienteSefaz::autorizar(const QByteArray& nfeAssinada, qint64 idLote) const
{
    const ResultadoSefaz r = trocar(
        ServicoSefaz::Autorizacao, config_.uf, pedido_autorizacao(nfeAssinada, idLote), "enviNFe_v4.00.xsd", "retEnviNFe",
        [&](const XmlLido& xml, ResultadoSefaz& r) {
            const xmlNode* prot = filho(xml.raiz(), "protNFe");
            r.retorno = ler_status(xml.raiz(), filho(prot, "infProt"));
            r.retorno.retorno = retorno_autorizacao(r.retorno.cStat);
            if (r.retorno.retorno != Retorno::Autorizada) {
                r.retorno.nProt.clear();
                return;
            }
            r.retorno.cStat = 100;
            r.processado = nfe_proc_autorizada(nfeAssinada, prot);
        });
    if (r.retorno.cStat == 204) {
        // Already received: an earlier attempt whose answer was lost.
        ResultadoSefaz consulta = consultar_protocolo(identidade_do_documento(nfeAssinada).chave, nfeAssinada);
        if (!consulta.processado.isEmpty()) {
            consulta.retorno.mensagem.prepend(r.retorno.mensagem.join(QLatin1Char(' ')));
            return consulta;
        }
    }
    return r;
}

ResultadoSefaz ClienteSefaz::transmitir(const QByteArray& nfeAssinada, qint64 idLote,
                                        const std::function<void()>& antes_de_cada_tentativa,
                                        const std::function<void(const ResultadoSefaz&)>& depois_de_cada_tentativa) const
{
    QStringList historico;
    for (int tentativa = 0;; ++tentativa) {
        if (antes_de_cada_tentativa)
            antes_de_cada_tentativa();
        ResultadoSefaz r = autorizar(nfeAssinada, idLote);
        if (depois_de_cada_tentativa)
            depois_de_cada_tentativa(r);
        if (r.retorno.retorno != Retorno::NaoEnviada || tentativa >= config_.retentativas) {
            r.retorno.mensagem = historico + r.retorno.mensagem;
            return r;
        }
        historico << QStringLiteral("Tentativa %1: ").arg(tentativa + 1) + r.retorno.mensagem.join(QLatin1Char(' '));
        std::this_thread::sleep_for(std::chrono::milliseconds(config_.intervaloTentativasMs));
    }
}

ResultadoSefaz ClienteSefaz::consultar_protocolo(const QString& chave, const QByteArray& nfeAssinada) const
{
    return trocar(ServicoSefaz::ConsultaProtocolo, config_.uf, pedido_consulta_protocolo(config_.ambiente, chave),
                  "consSitNFe_v4.00.xsd", "retConsSitNFe", [&](const XmlLido& xml, ResultadoSefaz& r) {
                      const xmlNode* prot = filho(xml.raiz(), "protNFe");
                      r.retorno = ler_status(xml.raiz(), nullptr);
                      r.retorno.nProt = texto_filho(filho(prot, "infProt"), "nProt");
                      r.retorno.retorno = retorno_por_codigos(r.retorno.cStat, {100, 150, 101, 151, 155});
                      const bool autorizada = r.retorno.cStat == 100 || r.retorno.cStat == 150;
                      if (!autorizada)
                          return;
                      if (nfeAssinada.isEmpty())
                          conferir_protocolo(filho(prot, "infProt"), {chave, {}});
                      else
                          r.processado = nfe_proc_autorizada(nfeAssinada, prot);
                  });
}

ResultadoSefaz ClienteSefaz::cancelar(const Cancelamento& cancelamento, qint64 idLote) const
{
    ResultadoSefaz r;
    QByteArray evento;
    try {
        evento = sign_xml(evento_cancelamento(cancelamento), "infEvento", certificado_).xml;
    } catch (const NfeError& e) {
        r.retorno = retorno_de_falha(Retorno::XmlNaoGerado, QStringLiteral("Evento de cancelamento não gerado"), {e.message()});
        return r;
    }
    return trocar(ServicoSefaz::RecepcaoEvento, config_.uf, pedido_evento(evento, idLote), "envEventoCancNFe_v1.00.xsd",
                  "retEnvEvento", [&](const XmlLido& xml, ResultadoSefaz& r) {
                      const xmlNode* retEvento = filho(xml.raiz(), "retEvento");
                      r.retorno = ler_status(xml.raiz(), filho(retEvento, "infEvento"));
                      r.retorno.retorno = retorno_por_codigos(r.retorno.cStat, {135, 136, 151, 155});
                      if (r.retorno.retorno == Retorno::Autorizada && retEvento) {
                          r.processado = montar_proc_evento_n_fe(evento, elemento_isolado(retEvento));
                          r.retorno.mensagem << validar_processado(r.processado, "procEventoCancNFe_v1.00.xsd");
                      }
                  });
}

ResultadoSefaz ClienteSefaz::inutilizar(const Inutilizacao& inutilizacao) const
{
    ResultadoSefaz r;
    QByteArray pedido;
    try {
        pedido = sign_xml(pedido_inutilizacao(inutilizacao), "infInut", certificado_).xml;
    } catch (const NfeError& e) {
        r.retorno = retorno_de_falha(Retorno::XmlNaoGerado, QStringLiteral("Pedido de inutilização não gerado"), {e.message()});
        return r;
    }
    return trocar(ServicoSefaz::Inutilizacao, config_.uf, pedido, "inutNFe_v4.00.xsd", "retInutNFe",
                  [&](const XmlLido& xml, ResultadoSefaz& r) {
                      r.retorno = ler_status(xml.raiz(), filho(xml.raiz(), "infInut"));
                      r.retorno.retorno = retorno_por_codigos(r.retorno.cStat, {102});
                      if (r.retorno.retorno == Retorno::Autorizada) {
                          r.processado = montar_proc_inut_n_fe(pedido, r.resposta);
                          r.retorno.mensagem << validar_processado(r.processado, "procInutNFe_v4.00.xsd");
                      }
                  });
}

ResultadoCadastro ClienteSefaz::consultar_cadastro(const QString& uf, const QString& cnpj) const
{
    ResultadoCadastro cadastro;
    cadastro.retorno = trocar(ServicoSefaz::ConsultaCadastro, uf, pedido_consulta_cadastro(uf, cnpj), "consCad_v2.00.xsd",
                              "retConsCad", [&](const XmlLido& xml, ResultadoSefaz& r) {
        const xmlNode* infCons = filho(xml.raiz(), "infCons");
        r.retorno = ler_status(infCons, nullptr);
        r.retorno.retorno = retorno_por_codigos(r.retorno.cStat, {111, 112});
        for (const xmlNode* c = infCons->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(c->name), "infCad") != 0)
                continue;
            const xmlNode* ender = filho(c, "ender");
            cadastro.contribuintes.push_back({texto_filho(c, "IE"), texto_filho(c, "CNPJ"), texto_filho(c, "CPF"),
                                              texto_filho(c, "UF"), texto_filho(c, "cSit"), texto_filho(c, "xNome"),
                                              texto_filho(c, "xFant"), texto_filho(ender, "xLgr"), texto_filho(ender, "nro"),
                                              texto_filho(ender, "xCpl"), texto_filho(ender, "xBairro"),
                                              texto_filho(ender, "xMun"), texto_filho(ender, "CEP")});
        }
    }).retorno;
    if (cadastro.retorno.retorno != Retorno::Autorizada)
        cadastro.contribuintes.clear();
    return cadastro;
}

}  // namespace kv::fiscal
