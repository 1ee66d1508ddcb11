/*
 * Writes a table or column name for SQL by lowering it. Only when the lowered name is not a plain
 * identifier, or is one of a fixed set of reserved words, is it wrapped in double quotes. The
 * engine argument is ignored, so both engines get the same text.
 */
#include "data/catalogue/sql_identifier.h"

#include <QRegularExpression>
#include <QSet>

namespace kv::data {

namespace {

// PostgreSQL's reserved key words (also those that may only name functions or
// types) and SQLite's key words that appear among our names or are likely to.
// One list for both engines keeps a statement's text the same on either.
const QSet<QString>& reserved_words()
{
    // Built once, on first use.
    static const QSet<QString> words = {
        "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric",
        "authorization", "binary", "both", "case", "cast", "check", "collate", "collation",
        "column", "concurrently", "constraint", "create", "cross", "current_catalog",
        "current_date", "current_role", "current_schema", "current_time", "current_timestamp",
        "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end",
        "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant",
        "group", "having", "ilike", "in", "initially", "inner", "intersect", "into", "is",
        "isnull", "join", "lateral", "leading", "left", "like", "limit", "localtime",
        "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or",
        "order", "outer", "overlaps", "placing", "primary", "references", "returning",
        "right", "select", "session_user", "similar", "some", "symmetric", "system_user",
        "table", "tablesample", "then", "to", "trailing", "true", "union", "unique", "user",
        "using", "variadic", "verbose", "when", "where", "window", "with",
        // SQLite only
        "abort", "add", "after", "alter", "attach", "autoincrement", "before", "begin",
        "between", "by", "commit", "delete", "detach", "drop", "each", "escape", "exists",
        "explain", "glob", "if", "index", "indexed", "insert", "instead", "key", "match",
        "pragma", "raise", "regexp", "reindex", "rename", "replace", "rollback", "row", "set",
        "temp", "temporary", "transaction", "trigger", "update", "vacuum", "values", "view",
        "virtual",
    };
    return words;
}

} // namespace

QString quote_identifier(const QString& name, Engine)
{
    // A lower-case letter or underscore first, then letters, digits or underscores. The pattern is
    // compiled once.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    const QString lower = name.toLower();
    // The test runs on the lowered name. "NFCe_Transmitida" gives nfce_transmitida unquoted, while
    // "Order" gives "order" in quotes. A name with a space, or with a letter outside a–z, is also
    // quoted.
    if (plain.match(lower).hasMatch() && !reserved_words().contains(lower))
        return lower;
    QString quoted = lower;
    // Example: a"b becomes "a""b", so a quote inside the name cannot end the quoted identifier.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace kv::data
