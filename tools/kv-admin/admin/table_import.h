#pragma once
// Rows from a CSV file whose header names the columns of a shop table, each
// refused with its line and reason when it does not hold as the terminal
// would have written it.

#include "data/connection.h"
#include "tools/kv-admin/admin/progress_reporter.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kv::admin {

// A row's values by column name (as the catalogue spells it); a rule may
// change a value (a document re-formatted) or answer why the row is refused.
using ImportRow = QMap<QString, QVariant>;

struct ImportRules {
    const char* table;
    // Numbers may be negative only in these columns; percentages stay within 100.
    QStringList signedColumns;
    QStringList percentColumns;
    // Texts stored cleaned of accents, as the terminal writes them.
    QStringList cleanedColumns;
    // What else the table requires of a row; an empty text when it holds.
    std::function<QString(ImportRow& row)> checkRow;
    // Values of columns the file leaves out.
    QMap<QString, QVariant> defaults;
    // A load of many products suspends their search index.
    bool productSearchIndex = false;
};

struct ImportReport {
    int read = 0;
    int written = 0;
    QStringList problems;  // one per refused row: "Linha 7: ..."
};

// Refused: a row with the wrong number of fields, a value its column cannot
// hold (type, width, a negative number or one beyond range, a control
// character), an empty, repeated or already stored key. With any refused row
// nothing is written unless `skipBad`, which writes the others. A header
// naming an unknown column, or a file without rows, throws AdminError and
// writes nothing; so does any failure of the database.
ImportReport import_table(data::Connection& shop, const QByteArray& csv, const ImportRules& rules, bool skipBad,
                          ProgressReporter& progress = ProgressReporter::silent());

} // namespace kv::admin
