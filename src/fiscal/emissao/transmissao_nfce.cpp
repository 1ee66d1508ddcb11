#include "fiscal/emissao/transmissao_nfce.h"

#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/emissao/carregamento_xml_nfce.h"
#include "fiscal/nfe/nfce_signing.h"

#include <QRegularExpression>

namespace kv::fiscal {

// The row a number already has, from an earlier issue of the same sale.
struct TransmissaoNfce::Anterior {
    qint64 numero = 0;
    bool transmitida = false, contingencia = false, denegada = false;
    QString chave;
    QByteArray xml;  // the document it sent, read before a new one replaces its file
};

namespace {

// The key of the document the authority holds under the same number, as its
// 539 answer names it ("[chNFe: <key>]").
QString chave_da_duplicidade(const QString& xMotivo)
{
    static const QRegularExpression chave(QStringLiteral("chNFe:\\s*([0-9A-Z]{44})"));
    return chave.match(xMotivo).captured(1);
}

}  // namespace

TransmissaoNfce::TransmissaoNfce(Dependencias d) : d_(d), validador_(d.config.sefaz.pasta_schemas) {}

TRetorno_NFe_Sefaz TransmissaoNfce::transmitir_nfce(NfceDaVenda nfce)
{
    documento_ = {};
    Anterior anterior;
    if (const auto row = d_.loja.query_row(
            QStringLiteral("select numero,NFCe_Transmitida,NFCE_Emitida_em_Contingencia,NFCe_Denegada,nfce_chave "
                           "from nfce where nfce_numero=? "
                           "order by numero"),
            {nfce.documento.ide.nNF})) {
        anterior = {row->to_int64(QStringLiteral("numero")), row->toBool(QStringLiteral("NFCe_Transmitida")),
                    row->toBool(QStringLiteral("NFCE_Emitida_em_Contingencia")), row->toBool(QStringLiteral("NFCe_Denegada")),
                    row->toString(QStringLiteral("nfce_chave")), {}};
        if (anterior.transmitida || anterior.contingencia || anterior.denegada)
            return ja_emitida(anterior);
        try {
            anterior.xml = carregar_xml_documento(d_.loja, d_.pasta, anterior.numero).xml;
        } catch (const ArquivoXmlInvalido&) {
            // Without its document an earlier issue cannot be confirmed later.
        }
    }

    SignedNfce assinada;
    if (auto falha = assinar(nfce.documento, assinada))
        return *falha;
    if (!d_.rede.reachable()) {
        if (d_.emitirContingencia)
            return emitir_contingencia(nfce);
        return sem_comunicacao(QStringLiteral("Sem acesso à internet"));
    }
    return enviar(nfce, assinada, anterior);
}

// An issue asked again for a number that already has its document: the
// same document and key come back, so the customer's receipt and the
// authority's record never part ways.
TRetorno_NFe_Sefaz TransmissaoNfce::ja_emitida(const Anterior& anterior)
{
    TRetorno_NFe_Sefaz r;
    if (anterior.denegada) {
        r.retorno = Retorno::Denegada;
        r.cStat = 110;
        r.xMotivo = QStringLiteral("Uso Denegado");
        r.mensagem << QStringLiteral("A NFC-e deste número teve o uso denegado");
        return r;
    }
    try {
        documento_ = {anterior.numero, carregar_xml_documento(d_.loja, d_.pasta, anterior.numero)};
    } catch (const ArquivoXmlInvalido& e) {
        return retorno_de_falha(Retorno::XmlNaoGerado, QStringLiteral("XML da NFC-e não encontrado"), {QString::fromUtf8(e.what())});
    }
    if (anterior.transmitida) {
        r.retorno = Retorno::Autorizada;
        r.cStat = 100;
        r.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        r.nProt = documento_.xml.nProt;
    } else {
        r.retorno = Retorno::Contingencia;
        r.xMotivo = kMotivoContingencia;
    }
    return r;
}

// The outcome when the document cannot go out; nothing when it is signed and valid.
std::optional<TRetorno_NFe_Sefaz> TransmissaoNfce::assinar(const NFe& doc, SignedNfce& assinada) const
{
    try {
        assinada = sign_nfce(doc, d_.config.certificado, d_.config.csc);
    } catch (const NfeError& e) {
        return retorno_de_falha(Retorno::XmlNaoGerado, QStringLiteral("XML da NFC-e não gerado ou não assinado"), {e.message()});
    }
    const QStringList erros = validador_.validate_n_fe(assinada.xml);
    if (!erros.isEmpty())
        return retorno_de_falha(Retorno::XmlInvalido, QStringLiteral("XML da NFC-e fora do schema"), erros);
    return std::nullopt;
}

TRetorno_NFe_Sefaz TransmissaoNfce::emitir_contingencia(NfceDaVenda& nfce)
{
    to_offline_contingency(nfce.documento, d_.relogio.now());
    SignedNfce assinada;
    if (auto falha = assinar(nfce.documento, assinada))
        return *falha;
    TRetorno_NFe_Sefaz r;
    r.retorno = Retorno::Contingencia;
    r.xMotivo = kMotivoContingencia;
    const XmlDocumento xml{assinada.xml, assinada.chave, {}};
    const NfceGravada gravada = d_.gravacao.gravar_nfce(nfce, xml, EventoNfce4{r.cStat, r.xMotivo, kObsEmissaoContingencia, {}});
    r.mensagem = gravada.avisos;
    documento_ = {gravada.numero, xml};
    return r;
}

TRetorno_NFe_Sefaz TransmissaoNfce::enviar(NfceDaVenda& nfce, const SignedNfce& assinada, const Anterior& anterior)
{
    const XmlDocumento enviado{assinada.xml, assinada.chave, {}};
    qint64 numero = 0;
    ResultadoSefaz resultado = d_.cliente.transmitir(
        assinada.xml, nfce.documento.ide.cNF.toLongLong(),
        [&] { numero = d_.gravacao.gravar_nfce(nfce, enviado).numero; },
        [&](const ResultadoSefaz& tentativa) {
            const TRetorno_NFe_Sefaz& t = tentativa.retorno;
            const EventoNfce4 evento{t.cStat, t.xMotivo, kObsTransmissaoNormal, t.nProt};
            if (t.retorno == Retorno::Denegada)
                d_.gravacao.marcar_denegada(numero, evento);
            else if (t.retorno != Retorno::Autorizada)
                registrar_nfce4(d_.loja, numero, evento, d_.relogio.now());
        });
    documento_ = {numero, enviado};

    XmlDocumento autorizado{resultado.processado, assinada.chave, resultado.retorno.nProt};
    const int cStat = resultado.retorno.cStat;
    if (resultado.retorno.retorno == Retorno::NaoEnviada && cStat == kSemResposta) {
        // The answer may have been lost after the authority took the document.
        ResultadoSefaz consulta = d_.cliente.consultar_protocolo(assinada.chave, assinada.xml);
        if (!consulta.processado.isEmpty()) {
            consulta.retorno.mensagem = resultado.retorno.mensagem + consulta.retorno.mensagem;
            resultado = consulta;
            autorizado = {consulta.processado, assinada.chave, consulta.retorno.nProt};
        } else if (consulta.retorno.cStat != kSemResposta) {
            registrar_nfce4(d_.loja, numero, {consulta.retorno.cStat, consulta.retorno.xMotivo, kObsConsulta, {}}, d_.relogio.now());
        }
    } else if (resultado.retorno.retorno == Retorno::Rejeitada && cStat == 539 && !anterior.xml.isEmpty()
               && chave_da_duplicidade(resultado.retorno.xMotivo) == anterior.chave) {
        // The number went out before under another key, from an earlier issue
        // of this sale whose answer never arrived: that document stands.
        const ResultadoSefaz consulta = d_.cliente.consultar_protocolo(anterior.chave, anterior.xml);
        if (!consulta.processado.isEmpty()) {
            resultado = consulta;
            autorizado = {consulta.processado, anterior.chave, consulta.retorno.nProt};
            const QDateTime emissao =
                QDateTime::fromString(ler_dados_danfce(anterior.xml).emissao, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (emissao.isValid())
                nfce.documento.ide.dhEmi = emissao;
        }
    }

    TRetorno_NFe_Sefaz r = resultado.retorno;
    if (r.retorno == Retorno::Autorizada) {
        const NfceGravada gravada = d_.gravacao.gravar_nfce(nfce, autorizado, EventoNfce4{r.cStat, r.xMotivo, kObsTransmissaoNormal, r.nProt});
        r.mensagem << gravada.avisos;
        documento_ = {gravada.numero, autorizado};
    } else if (r.retorno == Retorno::Rejeitada && (r.cStat == 204 || r.cStat == 539)) {
        // The authority holds a document of this number that the consultation
        // did not confirm as ours: never a rejection, the row stays pending
        // for the manager to consult.
        r.retorno = Retorno::NaoEnviada;
        r.mensagem << QStringLiteral("Duplicidade não confirmada pela consulta: a NFC-e fica pendente de consulta");
    }
    return r;
}

}  // namespace kv::fiscal
