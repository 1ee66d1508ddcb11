/*
 * Reads the account numbers in `sistema` and inserts rows into the back-office book `caixa`.
 * le_contas_sistema turns each null account into an empty optional, so each caller chooses its own
 * fallback. lancar_caixa pairs fifteen fixed columns with their values, then appends an optional
 * column only when its field is set. It builds the insert with one placeholder per column. Texts
 * are cut by fit_to_column to the width of their `caixa` column.
 */
#include "cash/lancamento_caixa.h"

#include "cash/hora_gravada.h"
#include "core/rounding.h"
#include "data/catalogue/catalogue.h"

#include <QStringList>

namespace kv::cash {
namespace {

std::optional<int> conta(const data::Row& row, const char* column)
{
    const QString name = QString::fromLatin1(column);
    // A null column gives nullopt rather than 0, so callers can tell a missing account from
    // account 0.
    if (row.isNull(name))
        return std::nullopt;
    return row.toInt(name);
}

QString texto(const char* column, const QString& value)
{
    return data::fit_to_column("caixa", column, value);
}

} // namespace

ContasSistema le_contas_sistema(data::Connection& shared)
{
    const std::optional<data::Row> row =
        shared.query_row(QStringLiteral("select contacaixa,contasangria,ccvenda,cccaixa,ccdespesas from sistema"));
    // With no row in `sistema`, every account is empty.
    if (!row)
        return {};
    return {conta(*row, "contacaixa"), conta(*row, "contasangria"), conta(*row, "ccvenda"), conta(*row, "cccaixa"),
            conta(*row, "ccdespesas")};
}

void lancar_caixa(data::Connection& shared, const platform::HostIdentity& host, const LancamentoCaixa& l)
{
    // Columns and values are matched by position, so both lists must keep the same order.
    QStringList columns{"data", "hora", "descricao", "forma", "entrada", "saida", "movimento", "movimentocaixa",
                        "status", "origem", "id", "terminal", "caixa", "serial", "operador"};
    // The movement is written twice, to movimento and movimentocaixa. The terminal is the host's
    // computer name and serial is its IPv4 address.
    QVariantList values{l.data,
                        segundos_inteiros(l.hora),
                        texto("descricao", l.descricao),
                        texto("forma", l.forma),
                        core::round_nbr5891(l.entrada, 5),
                        core::round_nbr5891(l.saida, 5),
                        l.movimento,
                        l.movimento,
                        texto("status", l.status),
                        texto("origem", l.origem),
                        texto("id", l.id),
                        texto("terminal", host.computer_name()),
                        l.caixa,
                        texto("serial", host.ipv4_address()),
                        l.operador};
    // Appending to both lists together keeps each column aligned with its value.
    const auto add = [&](const char* column, const QVariant& value) {
        columns << QString::fromLatin1(column);
        values << value;
    };
    // An optional is written whenever it holds a value, even 0. An empty one leaves its column out
    // of the insert.
    if (l.documento)
        add("documento", texto("documento", *l.documento));
    if (l.cc)
        add("cc", *l.cc);
    if (l.cupom)
        add("cupom", *l.cupom);
    if (l.nro)
        add("nro", *l.nro);
    QStringList marks;
    // For example, 15 fixed columns plus cc and cupom give 17 placeholders.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    shared.exec(QStringLiteral("insert into caixa (%1) values(%2)").arg(columns.join(','), marks.join(',')), values);
}

} // namespace kv::cash
