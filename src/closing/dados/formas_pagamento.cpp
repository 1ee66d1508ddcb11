/*
 * Reads payment forms from the shared `formas` table. It names event codes, lists forms filtered
 * by event, and finds a form by shortcut letter or the event of a description. Forms whose
 * description is null or empty are left out of the list and the shortcut lookup.
 */
#include "closing/dados/formas_pagamento.h"

#include <QStringList>

namespace kv::closing {

// Codes outside 0 to 9 give an empty name.
QString nome_evento(int evento)
{
    switch (evento) {
    case 0: return QStringLiteral("Lcto.Caixa");
    case 1: return QStringLiteral("Ct.Receber");
    case 2: return QStringLiteral("TEF PAYGO");
    case 3: return QStringLiteral("Cartao POS - c/encargo");
    case 4: return QStringLiteral("TEF ou POS digitável");
    case 5: return QStringLiteral("VALE");
    case 6: return QStringLiteral("Nenhuma ação");
    case 7: return QStringLiteral("Convênio");
    case 8: return QStringLiteral("TEF PAYER");
    case 9: return QStringLiteral("PIX INTEGRADO");
    default: return {};
    }
}

std::vector<FormaPagamento> formas_pagamento(data::Connection& shared, const QList<int>& eventos)
{
    QString sql = QStringLiteral("select codigo, descricao, evento, atalho from formas "
                                 "where descricao is not null and descricao <> ''");
    QVariantList binds;
    // An empty list means no filter, so every form with a description is listed. Otherwise there
    // is one placeholder per event: {1, 7} gives "evento in (?,?)".
    if (!eventos.isEmpty()) {
        sql += QStringLiteral(" and evento in (") + QStringList(eventos.size(), QStringLiteral("?")).join(u',')
               + u')';
        for (int evento : eventos)
            binds << evento;
    }
    std::vector<FormaPagamento> formas;
    for (const data::Row& linha : shared.query(sql + QStringLiteral(" order by codigo"), binds))
        formas.push_back({linha.toInt("codigo"), linha.toString("descricao"), linha.toInt("evento"),
                          linha.toString("atalho").trimmed().toUpper()});
    return formas;
}

QString forma_por_atalho(data::Connection& shared, const QString& letra)
{
    // A blank letter returns empty without a query. When several forms share a letter, the
    // ordering puts the lowest code first.
    if (letra.trimmed().isEmpty())
        return {};
    return shared
        .scalar(QStringLiteral("select descricao from formas where upper(atalho) = ? and descricao is not null "
                               "and descricao <> '' order by codigo"),
                {letra.trimmed().toUpper()})
        .toString();
}

std::optional<int> evento_da_forma(data::Connection& shared, const QString& descricao)
{
    const QVariant evento = shared.scalar(
        QStringLiteral("select evento from formas where descricao = ? order by codigo"), {descricao});
    // A null result gives nullopt; with duplicate descriptions, the ordering puts the lowest
    // code's event first.
    if (data::variantIsNull(evento))
        return std::nullopt;
    return evento.toInt();
}

} // namespace kv::closing
