#include "data/dialect.h"

#include "data/catalogue/sql_identifier.h"

namespace kv::data {
namespace {

// The accented letters of Portuguese texts and their plain forms; both
// engines fold by this one table.
const QString kAccented = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
const QString kPlain = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");

QChar plain_letter(QChar c)
{
    const qsizetype at = kAccented.indexOf(c);
    return at >= 0 ? kPlain[at] : c;
}

// SQLite folds case only for ASCII and has no translate(); a chain of
// replace() calls is slow and soon overflows its parser. The pattern does
// the folding instead: GLOB, case-sensitive, gets every letter as the class
// of all its forms ("c" -> "[cCçÇ]").
class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }

    TextCondition match_text(const QString& expression, const QString& typed, LikeMatch match) const override
    {
        QString pattern = match == LikeMatch::Contains ? QStringLiteral("*") : QString();
        for (const QChar c : typed)
            pattern += glob_class(c);
        pattern += QLatin1Char('*');
        return {expression + QStringLiteral(" glob ?"), pattern};
    }

private:
    static QString glob_class(QChar c)
    {
        const QChar plain = plain_letter(c).toLower();
        QString forms;
        const auto add = [&forms](QChar form) {
            if (!forms.contains(form))
                forms += form;
        };
        add(plain);
        add(plain.toUpper());
        add(c.toLower());
        add(c.toUpper());
        for (qsizetype i = 0; i < kAccented.size(); ++i) {
            if (kPlain[i].toLower() == plain)
                add(kAccented[i]);
        }
        // "]" and "^" would close or negate a class; both only stand for
        // themselves, so they are left outside one.
        if (forms.size() == 1 && forms != QLatin1String("*") && forms != QLatin1String("?")
            && forms != QLatin1String("["))
            return forms;
        return QLatin1Char('[') + forms + QLatin1Char(']');
    }
};

// PostgreSQL folds both sides: translate() strips the accents of the
// column, the pattern is folded here, and LIKE's wildcards are escaped.
class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }

    TextCondition match_text(const QString& expression, const QString& typed, LikeMatch match) const override
    {
        QString pattern = match == LikeMatch::Contains ? QStringLiteral("%") : QString();
        for (const QChar c : typed) {
            const QChar plain = plain_letter(c);
            if (plain == QLatin1Char('%') || plain == QLatin1Char('_') || plain == QLatin1Char('\\'))
                pattern += QLatin1Char('\\');
            pattern += plain.toUpper();
        }
        pattern += QLatin1Char('%');
        return {QStringLiteral("upper(translate(%1,'%2','%3')) like ? escape '\\'").arg(expression, kAccented, kPlain),
                pattern};
    }
};

} // namespace

QString Dialect::quote(const QString& name) const
{
    return quote_identifier(name, engine());
}

const Dialect& dialect_for(Engine engine)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return engine == Engine::SQLite ? static_cast<const Dialect&>(sqlite) : postgres;
}

QString isTrue(const QString& expression)
{
    return expression + QStringLiteral(" is true");
}

QString is_not_true(const QString& expression)
{
    return expression + QStringLiteral(" is not true");
}

} // namespace kv::data
