/*
 * Gives the month bounds used as default filter dates, and reads closed shifts from pdv, joined to
 * funcion for the operator's name. The query starts from the closing-date and period conditions.
 * Each filter that is set appends one condition with its bound value, and the result is ordered by
 * shift number.
 */
#include "cash/turno_fechado.h"

#include "data/dialect.h"

namespace kv::cash {

QDate primeiro_dia_do_mes(const QDate& hoje)
{
    return QDate(hoje.year(), hoje.month(), 1);
}

QDate ultimo_dia_do_mes(const QDate& hoje)
{
    // daysInMonth gives the last day. For example, any day in April gives the 30th.
    return QDate(hoje.year(), hoje.month(), hoje.daysInMonth());
}

std::vector<TurnoFechado> listar_turnos_fechados(data::Connection& shared, const FiltroTurnos& filtro)
{
    // The left join keeps shifts whose operator code has no funcion row.
    QString sql = QStringLiteral(
        "select p.numero,p.dti,p.hi,p.dtf,p.hf,p.saldo,p.codigo,f.nome,p.loja,p.caixa,p.serie,p.terminal,p.entrada,"
        "p.saida,p.cooi,p.coof from pdv p left join funcion f on f.codigo=p.codigo "
        "where p.dtf is not null and p.dti>=? and p.dtf<=?");
    QVariantList binds{filtro.inicio, filtro.fim};
    if (filtro.operador) {
        sql += QStringLiteral(" and p.codigo=?");
        binds << *filtro.operador;
    }
    if (!filtro.terminal.isEmpty()) {
        // The connection's dialect builds a starts-with condition. Its SQL and value are appended
        // together, keeping placeholders and binds in the same order.
        const data::TextCondition condition =
            shared.dialect().match_text(QStringLiteral("p.terminal"), filtro.terminal, data::LikeMatch::StartsWith);
        sql += QStringLiteral(" and ") + condition.sql;
        binds << condition.value;
    }
    if (filtro.loja) {
        sql += QStringLiteral(" and p.loja=?");
        binds << *filtro.loja;
    }
    if (filtro.caixa) {
        sql += QStringLiteral(" and p.caixa=?");
        binds << *filtro.caixa;
    }
    sql += QStringLiteral(" order by p.numero");

    std::vector<TurnoFechado> turnos;
    for (const data::Row& row : shared.query(sql, binds)) {
        // Null store or register columns become nullopt instead of zero.
        const auto opcional = [&](const char* column) -> std::optional<int> {
            const QString name = QString::fromLatin1(column);
            return row.isNull(name) ? std::nullopt : std::optional<int>(row.toInt(name));
        };
        // The values follow TurnoFechado's field order, which matches the select list.
        turnos.push_back({row.toInt(QStringLiteral("numero")), row.toDate(QStringLiteral("dti")),
                          row.toTime(QStringLiteral("hi")), row.toDate(QStringLiteral("dtf")),
                          row.toTime(QStringLiteral("hf")), row.toDouble(QStringLiteral("saldo")),
                          row.toInt(QStringLiteral("codigo")), row.toString(QStringLiteral("nome")), opcional("loja"),
                          opcional("caixa"), row.toString(QStringLiteral("serie")),
                          row.toString(QStringLiteral("terminal")), row.toDouble(QStringLiteral("entrada")),
                          row.toDouble(QStringLiteral("saida")), row.toString(QStringLiteral("cooi")),
                          row.toString(QStringLiteral("coof"))});
    }
    return turnos;
}

} // namespace kv::cash
