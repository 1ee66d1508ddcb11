#include "fiscal/emissao/linha_nfce.h"

namespace kv::fiscal {
namespace {

const QString kColunas = QStringLiteral(
    "select numero,nfce_numero,nfce_data_emissao,NFCE_Serie,NFCe_Transmitida,NFCE_Emitida_em_Contingencia,"
    "NFCE_Numero_Inutilizado,nfce_cancelada,NFCe_Denegada,NFCe_Arquivada,NFCE_protocolo,nfce_chave,"
    "arquivo_XML_Enviado,arquivo_XML_nao_Enviado,arquivo_XML_Cancelamento,NFCE_Numero_da_Venda,destinatario_nome from nfce ");

// The series test in SQL, with the same rule as serie_nfce.
const QString kSerieIgual = QStringLiteral("(case when NFCE_Serie is null or NFCE_Serie=0 then 1 else NFCE_Serie end)=?");

}  // namespace

LinhaNfce linha_nfce(const data::Row& r)
{
    LinhaNfce l;
    l.numero = r.to_int64(QStringLiteral("numero"));
    l.nfce_numero = r.to_int64(QStringLiteral("nfce_numero"));
    l.emissao = r.toDate(QStringLiteral("nfce_data_emissao"));
    l.serie = serie_nfce(r.value(QStringLiteral("NFCE_Serie")));
    l.transmitida = r.toBool(QStringLiteral("NFCe_Transmitida"));
    l.contingencia = r.toBool(QStringLiteral("NFCE_Emitida_em_Contingencia"));
    l.inutilizada = r.toBool(QStringLiteral("NFCE_Numero_Inutilizado"));
    l.cancelada = r.toBool(QStringLiteral("nfce_cancelada"));
    l.denegada = r.toBool(QStringLiteral("NFCe_Denegada"));
    l.arquivada = r.toBool(QStringLiteral("NFCe_Arquivada"));
    l.protocolo = r.toString(QStringLiteral("NFCE_protocolo")).trimmed();
    l.chave = r.toString(QStringLiteral("nfce_chave")).trimmed();
    l.xmlEnviado = r.toString(QStringLiteral("arquivo_XML_Enviado")).trimmed();
    l.xmlNaoEnviado = r.toString(QStringLiteral("arquivo_XML_nao_Enviado")).trimmed();
    l.xmlCancelamento = r.toString(QStringLiteral("arquivo_XML_Cancelamento")).trimmed();
    l.venda = r.to_int64(QStringLiteral("NFCE_Numero_da_Venda"));
    l.destinatario = r.toString(QStringLiteral("destinatario_nome"));
    return l;
}

int serie_nfce(const QVariant& valor)
{
    const int serie = valor.toString().trimmed().toInt();
    return serie > 0 ? serie : 1;
}

std::optional<LinhaNfce> ler_linha_nfce(data::Connection& loja, qint64 numero)
{
    const auto r = loja.query_row(kColunas + QStringLiteral("where numero=?"), {numero});
    if (!r)
        return std::nullopt;
    return linha_nfce(*r);
}

std::optional<LinhaNfce> linha_do_numero_nfce(data::Connection& loja, qint64 nfceNumero, int serie)
{
    const auto r = loja.query_row(kColunas + QStringLiteral("where nfce_numero=? and ") + kSerieIgual
                                      + QStringLiteral(" order by numero"),
                                  {nfceNumero, serie});
    if (!r)
        return std::nullopt;
    return linha_nfce(*r);
}

std::vector<LinhaNfce> linhas_nfce_desde(data::Connection& loja, const QDate& desde)
{
    std::vector<LinhaNfce> linhas;
    for (const auto& r : loja.query(kColunas + QStringLiteral("where nfce_data_emissao>=? order by nfce_numero,numero"), {desde}))
        linhas.push_back(linha_nfce(r));
    return linhas;
}

bool venda_da_nfce_vigente(data::Connection& loja, const LinhaNfce& linha)
{
    return loja.scalar(QStringLiteral("select count(*) from cupom where (numero=? or nfce_numero=?) and estornado is not true"),
                       {linha.venda, linha.nfce_numero})
               .toLongLong()
           > 0;
}

}  // namespace kv::fiscal
