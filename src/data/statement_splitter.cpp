#include "data/statement_splitter.h"

namespace kv::data {

SplitScript splitStatements(const QString& script)
{
    SplitScript result;
    QChar quote;  // the quote we are inside of, or null
    qsizetype start = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!quote.isNull()) {
            // A doubled quote stands for itself and does not close; it reads
            // as close-and-reopen, which leaves us inside as well.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            const QString statement = script.mid(start, i - start).trimmed();
            if (!statement.isEmpty())
                result.statements.append(statement);
            start = i + 1;
        }
    }
    result.unterminated = script.mid(start).trimmed();
    result.openQuote = !quote.isNull();
    return result;
}

} // namespace kv::data
