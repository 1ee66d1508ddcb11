/*
 * Maps a card brand name to its fixed index, and looks up an acquirer's CNPJ in the shared
 * database by trying two columns in order.
 */
#include "payments/bandeiras.h"

#include <QStringList>

namespace kv::payments {

int indice_bandeira(const QString& flag)
{
    static const QStringList bandeiras = {
        QStringLiteral("VISA"),       QStringLiteral("MASTERCARD"), QStringLiteral("AMERICANEXPRESS"),
        QStringLiteral("SOROCRED"),   QStringLiteral("DINERSCLUB"), QStringLiteral("ELO"),
        QStringLiteral("HIPERCARD"),  QStringLiteral("AURA"),       QStringLiteral("CABAL"),
    };
    // The match is exact and case-sensitive, so "Visa" gives kBandeiraOutras.
    const qsizetype i = bandeiras.indexOf(flag);
    return i < 0 ? kBandeiraOutras : int(i);
}

QString cnpj_adquirente(data::Connection& shared, const QString& rede)
{
    if (rede.isEmpty())
        return {};
    // descricao is tried first; rede_2 is queried only when that lookup returns null.
    for (const char* coluna : {"descricao", "rede_2"}) {
        const QVariant cnpj = shared.scalar(
            QStringLiteral("select cnpj from adquirentes where %1=?").arg(QLatin1String(coluna)), {rede});
        if (!cnpj.isNull())
            return cnpj.toString();
    }
    return {};
}

} // namespace kv::payments
