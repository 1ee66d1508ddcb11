#include "fiscal/emissao/inutilizacao_nfce.h"

#include "data/ledger/contadores.h"
#include "data/transaction.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/emissao/xml_nfce.h"

#include <QTime>

#include <algorithm>
#include <set>

namespace kv::fiscal {
namespace {

std::set<qint64> numeros(data::Connection& loja, const QString& sql, const QVariantList& binds)
{
    std::set<qint64> usados;
    for (const auto& r : loja.query(sql, binds))
        usados.insert(r.value(0).toLongLong());
    return usados;
}

}  // namespace

DesfechoNfce inutilizar_numero_nfce(const ContextoNfce& ctx, qint64 n, const QDate& emissao)
{
    Inutilizacao pedido;
    pedido.ambiente = ctx.emitente.ambiente;
    pedido.cUF = ctx.emitente.cUF;
    pedido.ano = emissao.year() % 100;
    pedido.cnpj = ctx.emitente.cnpj;
    pedido.serie = ctx.emitente.serie;
    pedido.numeroInicial = int(n);
    pedido.numeroFinal = int(n);
    pedido.justificativa = kJustificativaInutilizacao;
    const ResultadoSefaz r = ctx.sefaz.inutilizar(pedido);

    DesfechoNfce d;
    d.retorno = r.retorno;
    d.ok = r.retorno.retorno == Retorno::Autorizada || numero_ja_inutilizado(r.retorno.cStat);
    if (!d.ok)
        return d;

    QString arquivo;
    if (!r.processado.isEmpty())
        arquivo = gravar_xml_resposta([&] { return ctx.pasta.gravar_inutilizacao(QString::number(n), r.processado); },
                                      d.retorno.mensagem);
    const auto linha = linha_do_numero_nfce(ctx.loja, n, ctx.emitente.serie);
    // A counter is taken in a transaction of its own, before this one.
    const qint64 numero = linha ? linha->numero : data::Contadores(ctx.loja).proximo_numero(data::Contador::NFCe);
    const QDateTime agora = ctx.relogio.now();

    data::Transaction t(ctx.loja);
    if (linha)
        ctx.loja.exec(QStringLiteral("update nfce set NFCE_Numero_Inutilizado=true,arquivo_XML_Inutilizacao=? where numero=?"),
                      {arquivo, numero});
    else
        ctx.loja.exec(QStringLiteral("insert into nfce (numero,nfce_numero,nfce_data_emissao,nfce_hora_emissao,"
                                     "destinatario_codigo,NFCE_Serie,nfce_cancelada,NFCe_Transmitida,"
                                     "NFCE_Emitida_em_Contingencia,NFCE_Numero_Inutilizado,arquivo_XML_Inutilizacao) "
                                     "values (?,?,?,?,0,?,false,false,false,true,?)"),
                      {numero, n, agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()),
                       ctx.emitente.serie, arquivo});
    inserir_nfce4(ctx.loja, numero, {r.retorno.cStat, r.retorno.xMotivo, kObsInutilizacao, r.retorno.nProt}, agora);
    t.commit();
    return d;
}

DesfechoNfce inutilizar_numero_avulso(const ContextoNfce& ctx, qint64 n)
{
    const auto linha = linha_do_numero_nfce(ctx.loja, n, ctx.emitente.serie);
    return inutilizar_numero_nfce(ctx, n, linha && linha->emissao.isValid() ? linha->emissao : ctx.relogio.today());
}

std::vector<LacunaNfce> inutilizar_lacunas(const ContextoNfce& ctx, const std::vector<LinhaNfce>& emVista)
{
    std::vector<const LinhaNfce*> daSerie;
    for (const LinhaNfce& l : emVista)
        if (l.serie == ctx.emitente.serie && l.nfce_numero > 0)
            daSerie.push_back(&l);
    std::vector<LacunaNfce> lacunas;
    if (daSerie.empty())
        return lacunas;
    std::sort(daSerie.begin(), daSerie.end(), [](auto a, auto b) { return a->nfce_numero < b->nfce_numero; });
    const qint64 primeiro = daSerie.front()->nfce_numero;
    const qint64 ultimo = daSerie.back()->nfce_numero;

    const std::set<qint64> comLinha = numeros(
        ctx.loja,
        QStringLiteral("select nfce_numero from nfce where nfce_numero between ? and ? "
                       "and (case when NFCE_Serie is null or NFCE_Serie=0 then 1 else NFCE_Serie end)=?"),
        {primeiro, ultimo, ctx.emitente.serie});
    const std::set<qint64> deVendas = numeros(
        ctx.loja, QStringLiteral("select nfce_numero from cupom where nfce_numero between ? and ?"), {primeiro, ultimo});

    auto anterior = daSerie.begin();
    for (qint64 n = primeiro; n <= ultimo; ++n) {
        ctx.avisar(QStringLiteral("Processando NFCe NR ") + QString::number(n));
        while (std::next(anterior) != daSerie.end() && (*std::next(anterior))->nfce_numero <= n)
            ++anterior;
        if (comLinha.count(n) || deVendas.count(n))
            continue;
        ctx.avisar(QStringLiteral("Inutilizando NFCe NR ") + QString::number(n));
        // The number would have been issued beside its neighbour below.
        const QDate emissao = (*anterior)->emissao;
        lacunas.push_back({n, inutilizar_numero_nfce(ctx, n, emissao.isValid() ? emissao : ctx.relogio.today())});
    }
    return lacunas;
}

}  // namespace kv::fiscal
