#include "data/ledger/contadores.h"

#include "data/catalogue/catalogue.h"
#include "data/db_error.h"
#include "data/transaction.h"

#include <QStringList>

#include <array>

namespace kv::data {
namespace {

const std::array<ContadorDef, 7>& definicoes()
{
    static const std::array<ContadorDef, 7> defs{{
        {QStringLiteral("OS_Numero_sequencial"), QStringLiteral("os"), QStringLiteral("numero")},
        {QStringLiteral("CUPOM_Numero_sequencial"), QStringLiteral("cupom"), QStringLiteral("numero")},
        {QStringLiteral("CLI_Numero_sequencial"), QStringLiteral("cliente"), QStringLiteral("codigo")},
        {QStringLiteral("CR_Numero_sequencial"), QStringLiteral("cr"), QStringLiteral("nro")},
        {QStringLiteral("PROD_Numero_sequencial"), QStringLiteral("produtos"), QStringLiteral("codigo")},
        {QStringLiteral("COMPRA_Numero_sequencial"), QStringLiteral("compra"), QStringLiteral("numero")},
        {QStringLiteral("NFCe_Numero_sequencial"), QStringLiteral("nfce"), QStringLiteral("numero")},
    }};
    return defs;
}

QString max_sql(const QString& table, const QString& column)
{
    return QStringLiteral("select max(%1) from %2").arg(column, table);
}

// The greatest movement number already written anywhere, so that a counter
// restarted from it cannot tie a new operation to an old one.
QString greatest_movement_sql()
{
    QStringList parts;
    for (const TableDef& table : catalogue()) {
        if (table.store != Store::Shared || table.name == "sistema" || !find_column(table, "movimento"))
            continue;
        parts << QStringLiteral("select max(movimento) m from %1").arg(QString::fromUtf8(table.name));
    }
    return QStringLiteral("select max(m) from (%1) t").arg(parts.join(QStringLiteral(" union all ")));
}

qint64 to_number(const QVariant& value)
{
    return variant_is_null(value) ? 0 : qRound64(value.toDouble());
}

} // namespace

const ContadorDef& definicao(Contador contador)
{
    return definicoes().at(static_cast<std::size_t>(contador));
}

qint64 Contadores::take(const QString& column, const QString& nullStartSql)
{
    // One statement increments and reads under the row lock; SQLite takes
    // the write lock up front so that the wait is bounded by its busy timeout.
    Transaction transaction(db_, Transaction::Mode::Immediate);
    const QString increment = QStringLiteral("update sistema set %1=%1+1 returning %1").arg(column);
    const std::optional<Row> row = db_.query_row(increment);
    if (!row)
        throw DbError(DbError::Kind::Statement, increment, QStringLiteral("A tabela sistema não tem registro."));
    qint64 number = 0;
    if (variant_is_null(row->value(0))) {
        number = to_number(db_.scalar(nullStartSql)) + 1;
        db_.exec(QStringLiteral("update sistema set %1=?").arg(column), {number});
    } else {
        number = to_number(row->value(0));
    }
    transaction.commit();
    return number;
}

qint64 Contadores::proximo_numero(Contador contador)
{
    const ContadorDef& def = definicao(contador);
    return take(def.coluna, max_sql(def.tabela, def.colunaTabela));
}

qint64 Contadores::numero_nfce(bool tomar)
{
    if (tomar)
        return take(QStringLiteral("numero_nfce"), max_sql(QStringLiteral("nfce"), QStringLiteral("nfce_numero")));
    return to_number(db_.scalar(QStringLiteral("select numero_nfce from sistema")));
}

qint64 Contadores::movimento()
{
    return take(QStringLiteral("movimento"), greatest_movement_sql());
}

void Contadores::sincroniza_contadores()
{
    // Each update is conditional, so a terminal that took a number between
    // our read of the maximum and the write keeps it.
    for (const ContadorDef& def : definicoes()) {
        const QVariant greatest = db_.scalar(max_sql(def.tabela, def.colunaTabela));
        if (!variant_is_null(greatest)) {
            const qint64 value = to_number(greatest);
            db_.exec(QStringLiteral("update sistema set %1=? where %1<?").arg(def.coluna), {value, value});
        }
        const qint64 start = variant_is_null(greatest) ? 1 : to_number(greatest);
        db_.exec(QStringLiteral("update sistema set %1=? where %1 is null").arg(def.coluna), {start});
    }
}

} // namespace kv::data
