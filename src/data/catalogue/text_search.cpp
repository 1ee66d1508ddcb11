#include "data/catalogue/text_search.h"

#include "core/sql_literal.h"

#include <utility>

namespace kv::data {

namespace {

// The application text is rebuilt from these columns too; searching them as
// well finds products whose application text was never filled in.
const QStringList& searched_columns()
{
    static const QStringList columns = {"ref",   "ref1",  "ref2",  "ref3",  "ref4",
                                        "barra", "descricao", "marca", "linha", "produto"};
    return columns;
}

// One folding for the PostgreSQL index expression and for typed words, so
// that both sides of a match are folded alike: accented letters to plain
// ones, punctuation to blanks (as the SQLite tokenizer separates words there).
// "?" and ":" stay out of the list: they would read as placeholders to code
// that scans the statement for them.
struct Folding {
    QString from;
    QString to;
};

const Folding& folding()
{
    static const Folding table = [] {
        const std::pair<const char*, char> groups[] = {
            {"ÁÀÂÃÄÅáàâãäå", 'a'}, {"ÉÈÊËéèêë", 'e'}, {"ÍÌÎÏíìîï", 'i'},
            {"ÓÒÔÕÖóòôõö", 'o'},   {"ÚÙÛÜúùûü", 'u'},  {"Çç", 'c'},
            {"Ññ", 'n'},           {"Ýýÿ", 'y'},      {".,;-/_'\"()[]{}+*%#&!@$|<>=~^`", ' '},
        };
        Folding f;
        for (const auto& [letters, plain] : groups) {
            const QString from = QString::fromUtf8(letters);
            f.from += from;
            f.to += QString(from.size(), QLatin1Char(plain));
        }
        return f;
    }();
    return table;
}

QString fold(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const qsizetype at = folding().from.indexOf(c);
        if (at >= 0)
            c = folding().to.at(at);
    }
    return out.toLower();
}

QStringList words(const QString& typed)
{
    QStringList out;
    QString word;
    for (QChar c : fold(typed)) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            out << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        out << word;
    return out;
}

// The indexed expression; a query must repeat it exactly to use the index.
QString postgres_document()
{
    QStringList parts;
    for (const QString& column : searched_columns())
        parts << QStringLiteral("coalesce(%1, '')").arg(column);
    return QStringLiteral("to_tsvector('simple', lower(translate(%1, %2, %3)))")
        .arg(parts.join(QStringLiteral(" || ' ' || ")), core::sql_text(folding().from),
             core::sql_text(folding().to));
}

QString prefixed(const QStringList& columns, const QString& prefix)
{
    QStringList out;
    for (const QString& column : columns)
        out << prefix + column;
    return out.join(QStringLiteral(", "));
}

QString postgres_index()
{
    return QStringLiteral("CREATE INDEX produtos_texto ON produtos USING gin (%1)").arg(postgres_document());
}

// The SQLite triggers that carry each change of a product into the index.
QStringList sqlite_triggers()
{
    const QStringList& columns = searched_columns();
    const QString list = columns.join(QStringLiteral(", "));
    const QString removeOld =
        QStringLiteral("INSERT INTO produtos_fts (produtos_fts, rowid, %1) VALUES ('delete', old.codigo, %2);")
            .arg(list, prefixed(columns, QStringLiteral("old.")));
    const QString addNew = QStringLiteral("INSERT INTO produtos_fts (rowid, %1) VALUES (new.codigo, %2);")
                               .arg(list, prefixed(columns, QStringLiteral("new.")));
    return {
        QStringLiteral("CREATE TRIGGER produtos_fts_insert AFTER INSERT ON produtos BEGIN %1 END")
            .arg(addNew),
        QStringLiteral("CREATE TRIGGER produtos_fts_delete AFTER DELETE ON produtos BEGIN %1 END")
            .arg(removeOld),
        // Only changes of searched columns touch the index: stock and dates
        // change on every sale.
        QStringLiteral("CREATE TRIGGER produtos_fts_update AFTER UPDATE OF codigo, %1 ON produtos "
                       "BEGIN %2 %3 END")
            .arg(list, removeOld, addNew),
    };
}

QStringList drop_sqlite_triggers()
{
    return {QStringLiteral("DROP TRIGGER IF EXISTS produtos_fts_insert"),
            QStringLiteral("DROP TRIGGER IF EXISTS produtos_fts_delete"),
            QStringLiteral("DROP TRIGGER IF EXISTS produtos_fts_update")};
}

} // namespace

TextSearch product_text_search(const QString& typed, Engine engine)
{
    const QStringList found = words(typed);
    if (found.isEmpty())
        return {QStringLiteral("1=0"), {}};
    QStringList terms;
    for (const QString& word : found)
        terms << (engine == Engine::SQLite ? QLatin1Char('"') + word + QStringLiteral("\"*")
                                           : word + QStringLiteral(":*"));
    if (engine == Engine::SQLite)
        return {QStringLiteral("codigo IN (SELECT rowid FROM produtos_fts WHERE produtos_fts MATCH ?)"),
                {terms.join(QLatin1Char(' '))}};
    return {postgres_document() + QStringLiteral(" @@ to_tsquery('simple', ?)"),
            {terms.join(QStringLiteral(" & "))}};
}

QStringList product_text_search_objects(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return {postgres_index()};
    return QStringList{QStringLiteral("CREATE VIRTUAL TABLE produtos_fts USING fts5(%1, content='produtos', "
                                      "content_rowid='codigo', tokenize='unicode61 remove_diacritics 2')")
                           .arg(searched_columns().join(QStringLiteral(", ")))}
        + sqlite_triggers();
}

QStringList drop_product_text_search_objects(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return {QStringLiteral("DROP INDEX IF EXISTS produtos_texto")};
    return drop_sqlite_triggers() + QStringList{QStringLiteral("DROP TABLE IF EXISTS produtos_fts")};
}

QStringList suspend_product_text_search(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return drop_product_text_search_objects(engine);
    return drop_sqlite_triggers();
}

QStringList rebuild_product_text_search(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return {postgres_index()};
    return QStringList{QStringLiteral("INSERT INTO produtos_fts (produtos_fts) VALUES ('rebuild')")} + sqlite_triggers();
}

} // namespace kv::data
