#include "data/statement_splitter.h"

#include <QRegularExpression>

namespace kv::data {
namespace {

bool is_name_character(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// PostgreSQL's dollar quote ("$$" or "$tag$") opening at `at`, or "" when the
// "$" there opens none (it may be part of a name).
QString dollar_tag(const QString& script, qsizetype at)
{
    if (at > 0 && is_name_character(script[at - 1]))
        return {};
    qsizetype end = at + 1;
    while (end < script.size() && (script[end].isLetterOrNumber() || script[end] == QLatin1Char('_')))
        ++end;
    if (end >= script.size() || script[end] != QLatin1Char('$') || (end > at + 1 && script[at + 1].isDigit()))
        return {};
    return script.mid(at, end - at + 1);
}

bool starts_trigger(QStringView statement)
{
    static const QRegularExpression head(QStringLiteral("^\\s*create\\s+(temp\\s+|temporary\\s+)?trigger\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return head.match(statement.toString()).hasMatch();
}

} // namespace

SplitScript split_statements(const QString& script)
{
    SplitScript result;
    QChar quote;  // the quote we are inside of, or null
    qsizetype start = 0;
    // A SQLite trigger's body (BEGIN ... END) holds statements of its own;
    // CASE ... END inside it nests.
    int triggerDepth = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (quote.isNull() && c.isLetter() && (i == 0 || !is_name_character(script[i - 1]))) {
            qsizetype end = i;
            while (end < script.size() && is_name_character(script[end]))
                ++end;
            const QStringView word = QStringView(script).mid(i, end - i);
            if (word.compare(u"begin", Qt::CaseInsensitive) == 0) {
                if (triggerDepth > 0 || starts_trigger(QStringView(script).mid(start, i - start)))
                    ++triggerDepth;
            } else if (triggerDepth > 0 && word.compare(u"case", Qt::CaseInsensitive) == 0) {
                ++triggerDepth;
            } else if (triggerDepth > 0 && word.compare(u"end", Qt::CaseInsensitive) == 0) {
                --triggerDepth;
            }
            i = end - 1;
            continue;
        }
        if (!quote.isNull()) {
            // A doubled quote stands for itself and does not close; it reads
            // as close-and-reopen, which leaves us inside as well.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('$')) {
            const QString tag = dollar_tag(script, i);
            if (!tag.isEmpty()) {
                const qsizetype close = script.indexOf(tag, i + tag.size());
                if (close < 0) {
                    result.openQuote = true;
                    break;
                }
                i = close + tag.size() - 1;
            }
        } else if (c == QLatin1Char(';') && triggerDepth == 0) {
            const QString statement = script.mid(start, i - start).trimmed();
            if (!statement.isEmpty())
                result.statements.append(statement);
            start = i + 1;
        }
    }
    result.unterminated = script.mid(start).trimmed();
    result.openQuote = result.openQuote || !quote.isNull();
    return result;
}

} // namespace kv::data
