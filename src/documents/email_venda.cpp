/*
 * Builds the e-mail for a recorded sale from its `cupom` row, joined with the customer's name, and
 * the shop's trade name. It returns nothing when no row has that number.
 */
#include "documents/email_venda.h"

#include "documents/textos_impressos.h"

namespace kv::documents {

std::optional<EmailVenda> email_da_venda(data::Connection& shared, qint64 numero)
{
    // A left join, so a sale whose customer code has no `cliente` row is still found, with an
    // empty name.
    const std::optional<data::Row> venda = shared.query_row(
        QStringLiteral("select c.data,c.hora,c.codigo,l.nome from cupom c left join cliente l on l.codigo=c.codigo "
                       "where c.numero=?"),
        {numero});
    if (!venda)
        return std::nullopt;
    EmailVenda email;
    // The trade name comes from the `sistema` table, queried separately from the sale.
    email.assunto = QStringLiteral("Venda ") + shared.scalar(QStringLiteral("select fantasia from sistema")).toString();
    email.cliente = venda->toInt(QStringLiteral("codigo"));
    email.corpo << QStringLiteral("Venda Nr.:") + QString::number(numero)
                << QStringLiteral("Data.:") + data_impressa(venda->toDate(QStringLiteral("data"))) +
                       QStringLiteral("  Hora.:") + hora_impressa(venda->toTime(QStringLiteral("hora")));
    // Code 1 is the walk-in consumer, whose name is left out of the body.
    if (email.cliente != 1)
        email.corpo << QStringLiteral("Nome.:") + venda->toString(QStringLiteral("nome"));
    return email;
}

} // namespace kv::documents
