#include "fiscal/emissao/cancelamento_nfce.h"

#include "data/transaction.h"
#include "fiscal/emissao/consulta_nfce.h"
#include "fiscal/emissao/linha_nfce.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/emissao/xml_nfce.h"

namespace kv::fiscal {
namespace {

DesfechoNfce falha(const QString& motivo)
{
    DesfechoNfce d;
    d.retorno.retorno = Retorno::XmlNaoGerado;
    d.retorno.xMotivo = motivo;
    return d;
}

}  // namespace

DesfechoNfce cancelar_nfce(const ContextoNfce& ctx, qint64 numero, const QString& justificativa)
{
    auto linha = ler_linha_nfce(ctx.loja, numero);
    if (!linha || !carregar_xml_nfce(ctx.pasta, *linha))
        return falha(QStringLiteral("Não existe um XML válido para o cancelamento"));
    if (linha->protocolo.isEmpty() && !linha->cancelada) {
        consultar_nfce_sem_protocolo(ctx, numero);
        linha = ler_linha_nfce(ctx.loja, numero);
    }
    const auto xml = carregar_xml_nfce(ctx.pasta, *linha);
    if (linha->cancelada) {
        DesfechoNfce d;
        d.ok = true;
        d.retorno.retorno = Retorno::Autorizada;
        d.retorno.cStat = 101;
        d.retorno.nProt = linha->protocolo;
        return d;
    }
    if (!xml || linha->protocolo.isEmpty())
        return falha(QStringLiteral("NFC-e sem protocolo de autorização"));

    Cancelamento c;
    c.ambiente = ctx.emitente.ambiente;
    c.chave = xml->chave;
    c.cnpj = xml->cnpj;
    c.nProt = linha->protocolo;
    c.justificativa = justificativa;
    c.dhEvento = ctx.relogio.now();
    c.nSeqEvento = 1;
    const qint64 idLote = c.dhEvento.time().toString(QStringLiteral("hhmmsszzz")).toLongLong();
    const ResultadoSefaz r = ctx.sefaz.cancelar(c, idLote);

    DesfechoNfce d;
    d.retorno = r.retorno;
    d.ok = r.retorno.retorno == Retorno::Autorizada;
    QString arquivo;
    if (d.ok && !r.processado.isEmpty())
        arquivo = gravar_xml_resposta([&] { return ctx.pasta.gravar_cancelamento(xml->chave, r.processado); },
                                      d.retorno.mensagem);

    data::Transaction t(ctx.loja);
    inserir_nfce4(ctx.loja, numero, {r.retorno.cStat, r.retorno.xMotivo, kObsPedidoCancelamento, r.retorno.nProt},
                  ctx.relogio.now());
    if (d.ok)
        ctx.loja.exec(QStringLiteral("update nfce set nfce_cancelada=true,arquivo_XML_Cancelamento=? where numero=?"),
                      {arquivo, numero});
    t.commit();
    return d;
}

}  // namespace kv::fiscal
