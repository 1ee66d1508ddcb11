#include "data/dialect.h"

#include "data/catalogue/sql_identifier.h"

namespace kv::data {
namespace {

// The accented letters of Portuguese texts and their plain forms; the SQL
// folding and the folding of typed patterns both come from this one table.
const QString kAccented = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
const QString kPlain = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }

    // SQLite has no translate(): one replace() per letter.
    QString foldedText(const QString& expression) const override
    {
        QString folded = expression;
        for (qsizetype i = 0; i < kAccented.size(); ++i)
            folded = QStringLiteral("replace(%1,'%2','%3')").arg(folded, QString(kAccented[i]), QString(kPlain[i]));
        return QStringLiteral("upper(%1)").arg(folded);
    }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }

    QString foldedText(const QString& expression) const override
    {
        return QStringLiteral("upper(translate(%1,'%2','%3'))").arg(expression, kAccented, kPlain);
    }
};

} // namespace

QString Dialect::quote(const QString& name) const
{
    return quoteIdentifier(name, engine());
}

QString Dialect::likeCondition(const QString& expression) const
{
    return foldedText(expression) + QStringLiteral(" like ? escape '\\'");
}

const Dialect& dialectFor(Engine engine)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return engine == Engine::SQLite ? static_cast<const Dialect&>(sqlite) : postgres;
}

QString likePattern(const QString& typed, LikeMatch match)
{
    QString pattern;
    pattern.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        const qsizetype at = kAccented.indexOf(c);
        const QChar plain = at >= 0 ? kPlain[at] : c;
        if (plain == QLatin1Char('%') || plain == QLatin1Char('_') || plain == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += plain.toUpper();
    }
    pattern += QLatin1Char('%');
    if (match == LikeMatch::Contains)
        pattern.prepend(QLatin1Char('%'));
    return pattern;
}

QString isTrue(const QString& expression)
{
    return expression + QStringLiteral(" is true");
}

QString isNotTrue(const QString& expression)
{
    return expression + QStringLiteral(" is not true");
}

} // namespace kv::data
