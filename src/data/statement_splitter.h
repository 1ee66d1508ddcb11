#pragma once

#include <QString>
#include <QStringList>

namespace kv::data {

// A script cut into statements at the semicolons that stand outside quoted
// texts ('...' with '' inside), quoted names ("...") and PostgreSQL's
// dollar-quoted bodies ($$...$$, $tag$...$tag$). Blank statements are
// dropped.
struct SplitScript {
    QStringList statements;  // trimmed, each without its ';'
    QString unterminated;    // trimmed text after the last ';', if any
    bool openQuote = false;  // the script ended inside a quoted text or name

    // How many statements the script holds, the unterminated one included.
    int count() const { return int(statements.size()) + (unterminated.isEmpty() ? 0 : 1); }
};

SplitScript split_statements(const QString& script);

} // namespace kv::data
