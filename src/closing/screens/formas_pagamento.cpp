/*
 * Gives the display names of the payment action codes and reads payment forms from the `formas`
 * table. The reading skips forms without a description. When a list of action codes is given, it
 * keeps only the forms whose `evento` is in that list.
 */
#include "closing/screens/formas_pagamento.h"

#include <QStringList>

namespace kv::closing {

QString nome_evento(int codigo)
{
    switch (codigo) {
    case evento::LctoCaixa: return QStringLiteral("Lcto.Caixa");
    case evento::CtReceber: return QStringLiteral("Ct.Receber");
    case evento::TefPaygo: return QStringLiteral("TEF PAYGO");
    case evento::CartaoPosComEncargo: return QStringLiteral("Cartao POS - c/encargo");
    case evento::CartaoDigitavel: return QStringLiteral("TEF ou POS digitável");
    case evento::Vale: return QStringLiteral("VALE");
    case evento::NenhumaAcao: return QStringLiteral("Nenhuma ação");
    case evento::Convenio: return QStringLiteral("Convênio");
    case evento::TefPayer: return QStringLiteral("TEF PAYER");
    case evento::PixIntegrado: return QStringLiteral("PIX INTEGRADO");
    // Any code outside the listed cases gives an empty string.
    default: return {};
    }
}

std::vector<FormaPagamento> formas_pagamento(data::Connection& shared, const QList<int>& eventos)
{
    QString sql = QStringLiteral("select codigo, descricao, evento, atalho from formas "
                                 "where descricao is not null and descricao <> ''");
    QVariantList binds;
    // Builds one placeholder per code, joined with commas. For example, codes {1, 5} append " and
    // evento in (?,?)" with binds 1 and 5. An empty list adds no filter and no binds.
    if (!eventos.isEmpty()) {
        sql += QStringLiteral(" and evento in (") + QStringList(eventos.size(), QStringLiteral("?")).join(u',')
               + u')';
        for (int codigo : eventos)
            binds << codigo;
    }
    std::vector<FormaPagamento> formas;
    // The order clause is appended after the optional filter, so it always ends the statement.
    for (const data::Row& linha : shared.query(sql + QStringLiteral(" order by codigo"), binds)) {
        FormaPagamento forma;
        forma.codigo = linha.toInt("codigo");
        forma.descricao = linha.toString("descricao");
        forma.evento = linha.toInt("evento");
        // The shortcut is normalised, so " f " is stored as "F".
        forma.atalho = linha.toString("atalho").trimmed().toUpper();
        formas.push_back(forma);
    }
    return formas;
}

} // namespace kv::closing
