/*
 * Turns the PIX API's JSON into the types of api_pix.h and back. The corpo_ functions write
 * compact request bodies. ler_cobranca and ler_devolucao read answers into optionals that are
 * empty when the body is not a JSON object or lacks its id field. ler_problema reads an error
 * answer. Amounts leave as valor_pix text, status words become small codes, and every field read
 * goes through texto, so a missing or non-string field reads as an empty string instead of
 * failing.
 */
#include "payments/pix/mensagens_api_pix.h"

#include "core/rounding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::payments {

namespace {

// A parse error and a well-formed top-level array or scalar both give nullopt, so callers only
// ever see an object.
std::optional<QJsonObject> objeto(const QByteArray& corpo)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    return documento.object();
}

QString texto(const QJsonObject& objeto, const char* campo) { return objeto.value(QLatin1String(campo)).toString(); }

DevolucaoPix devolucao_de(const QJsonObject& json)
{
    // Aggregate initialisation is positional: these four texts land in DevolucaoPix's members in
    // their declaration order, so reordering that struct changes the mapping.
    return {texto(json, "id"), texto(json, "rtrId"), texto(json, "valor"), texto(json, "status")};
}

QByteArray compacto(const QJsonObject& objeto) { return QJsonDocument(objeto).toJson(QJsonDocument::Compact); }

} // namespace

// Known words map to 1 to 4; anything else gives 0, including an absent status, which texto reads
// as empty.
int codigo_status_cobranca(const QString& status)
{
    if (status == QLatin1String("ATIVA"))
        return 1;
    if (status == QLatin1String("CONCLUIDA"))
        return 2;
    if (status == QLatin1String("REMOVIDA_PELO_USUARIO_RECEBEDOR"))
        return 3;
    if (status == QLatin1String("REMOVIDA_PELO_PSP"))
        return 4;
    return 0;
}

int codigo_status_devolucao(const QString& status)
{
    if (status == QLatin1String("EM_PROCESSAMENTO"))
        return 1;
    if (status == QLatin1String("DEVOLVIDO"))
        return 2;
    if (status == QLatin1String("NAO_REALIZADO"))
        return 3;
    return 0;
}

// Rounds to cents first, then always prints two decimals: 12.3 gives "12.30" and 7 gives "7.00".
QString valor_pix(double valor) { return QString::number(core::round_half_up(valor, 2), 'f', 2); }

QByteArray corpo_cobranca(const PedidoCobranca& pedido)
{
    QJsonObject corpo{{QStringLiteral("calendario"), QJsonObject{{QStringLiteral("expiracao"), pedido.expiracao}}},
                      {QStringLiteral("valor"), QJsonObject{{QStringLiteral("original"), valor_pix(pedido.valor)}}},
                      {QStringLiteral("chave"), pedido.chave}};
    if (pedido.devedor) {
        QJsonObject devedor{{QStringLiteral("nome"), pedido.devedor->nome}};
        // A non-empty cnpj is sent alone; otherwise the cpf is sent as it is.
        if (!pedido.devedor->cnpj.isEmpty())
            devedor.insert(QStringLiteral("cnpj"), pedido.devedor->cnpj);
        else
            devedor.insert(QStringLiteral("cpf"), pedido.devedor->cpf);
        corpo.insert(QStringLiteral("devedor"), devedor);
    }
    return compacto(corpo);
}

QByteArray corpo_remocao_cobranca()
{
    return compacto({{QStringLiteral("status"), QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR")}});
}

QByteArray corpo_devolucao(double valor, const QString& descricao)
{
    return compacto({{QStringLiteral("valor"), valor_pix(valor)},
                     {QStringLiteral("natureza"), QStringLiteral("ORIGINAL")},
                     {QStringLiteral("descricao"), descricao}});
}

std::optional<CobrancaPix> ler_cobranca(const QByteArray& corpo)
{
    const auto json = objeto(corpo);
    // A charge without a txid counts as unreadable, even when the JSON parsed.
    if (!json || texto(*json, "txid").isEmpty())
        return std::nullopt;
    CobrancaPix cobranca;
    cobranca.txid = texto(*json, "txid");
    cobranca.status = texto(*json, "status");
    cobranca.location = texto(*json, "location");
    // The link is taken from the top level first, then from the nested loc object.
    if (cobranca.location.isEmpty())
        cobranca.location = texto(json->value(QStringLiteral("loc")).toObject(), "location");
    cobranca.pixCopiaECola = texto(*json, "pixCopiaECola").trimmed();
    cobranca.valor = texto(json->value(QStringLiteral("valor")).toObject(), "original");
    const QJsonArray recebidos = json->value(QStringLiteral("pix")).toArray();
    // Only the first received PIX is read: its end-to-end id, payment time and refunds. Later
    // entries of the array are ignored.
    if (!recebidos.isEmpty()) {
        const QJsonObject primeiro = recebidos.first().toObject();
        cobranca.e2e = texto(primeiro, "endToEndId");
        cobranca.horarioPagamento = texto(primeiro, "horario");
        for (const QJsonValue& devolucao : primeiro.value(QStringLiteral("devolucoes")).toArray())
            cobranca.devolucoes.append(devolucao_de(devolucao.toObject()));
    }
    return cobranca;
}

std::optional<DevolucaoPix> ler_devolucao(const QByteArray& corpo)
{
    const auto json = objeto(corpo);
    if (!json || texto(*json, "id").isEmpty())
        return std::nullopt;
    return devolucao_de(*json);
}

ProblemaPix ler_problema(long statusHttp, const QByteArray& corpo)
{
    ProblemaPix problema;
    problema.statusHttp = int(statusHttp);
    // The raw body is kept even when it is not JSON, so the caller can still show what came back.
    problema.json = QString::fromUtf8(corpo);
    if (const auto json = objeto(corpo)) {
        problema.titulo = texto(*json, "title");
        problema.detalhe = texto(*json, "detail");
        // OAuth2 errors (RFC 6749) use their own names.
        if (problema.titulo.isEmpty())
            problema.titulo = texto(*json, "error");
        if (problema.detalhe.isEmpty())
            problema.detalhe = texto(*json, "error_description");
    }
    // Last fallback: a 502 with an HTML body gets the title "HTTP 502".
    if (problema.titulo.isEmpty())
        problema.titulo = QStringLiteral("HTTP %1").arg(statusHttp);
    return problema;
}

} // namespace kv::payments
