#include "fiscal/emissao/transmissao_contingencia.h"

#include "data/transaction.h"
#include "fiscal/emissao/consulta_nfce.h"
#include "fiscal/emissao/linha_nfce.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/sefaz/contingencia.h"

namespace kv::fiscal {

DesfechoNfce transmitir_contingencia(const ContextoNfce& ctx, qint64 numero)
{
    DesfechoNfce desfecho;
    const auto linha = ler_linha_nfce(ctx.loja, numero);
    if (!linha || linha->xmlNaoEnviado.isEmpty()) {
        desfecho.retorno.retorno = Retorno::XmlNaoGerado;
        desfecho.retorno.xMotivo = QStringLiteral("XML da NFC-e em contingência não encontrado");
        return desfecho;
    }
    if (!ctx.rede.reachable()) {
        desfecho.retorno = sem_comunicacao(QStringLiteral("Sem acesso à internet"));
        return desfecho;
    }
    EnvioContingencia envio;
    try {
        envio = transmitir_contingencia(ctx.sefaz, ctx.pasta, linha->xmlNaoEnviado, linha->nfce_numero);
    } catch (const ArquivoXmlInvalido& e) {
        // Authorised, but the nfeProc could not be stored: the consultation
        // below records the authorisation and tries the file again.
        envio.resultado.retorno.cStat = 204;
        envio.resultado.retorno.mensagem << QString::fromUtf8(e.what());
    }
    const TRetorno_NFe_Sefaz& r = envio.resultado.retorno;
    desfecho.retorno = r;
    if (r.cStat == 204 || r.cStat == 539) {
        const ConsultaNfce consulta = consultar_nfce_sem_protocolo(ctx, numero);
        desfecho.ok = consulta.situacao == SituacaoNaSefaz::Autorizada;
        desfecho.retorno = consulta.retorno;
        return desfecho;
    }
    desfecho.ok = r.retorno == Retorno::Autorizada && !envio.arquivoAutorizado.isEmpty();

    data::Transaction t(ctx.loja);
    inserir_nfce4(ctx.loja, numero, {r.cStat, r.xMotivo, kObsTransmissaoContingencia, r.nProt}, ctx.relogio.now());
    if (desfecho.ok)
        ctx.loja.exec(QStringLiteral("update nfce set arquivo_XML_Enviado=?,NFCe_Transmitida=true,NFCE_protocolo=?,"
                                     "nfce_chave=? where numero=?"),
                      {envio.arquivoAutorizado, r.nProt, envio.arquivoAutorizado.chopped(4), numero});
    else if (r.retorno == Retorno::Denegada)
        ctx.loja.exec(QStringLiteral("update nfce set NFCe_Denegada=true,NFCe_Transmitida=false where numero=?"), {numero});
    t.commit();
    return desfecho;
}

}  // namespace kv::fiscal
